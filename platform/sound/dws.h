#pragma once
// The sound library the game calls by function name: hardware detection, start and stop, the
// digital master volume, WAV files converted into the library's own sound buffers ("DWD"), buffer
// play with levels, pitch, repeat and "play after" chaining, and one MIDI song at a time.
//
// The functions keep the library's contract: non-zero on success, 0 on failure with the reason in
// dws_ErrNo. The work itself is done by a back-end (SDL2_mixer and FluidSynth on a real device, or a
// recording back-end for tests), chosen with setBackend.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/vb/types.h"

namespace dws {

using vb::Integer;
using vb::Long;

// Error numbers of dws_ErrNo.
enum ErrNo : Integer {
    errNone = 0,
    errNotInitialized = 1,
    errAlreadyInitialized = 2,
    errNotSupported = 3,
    errInvalidPointer = 5,
    errNotADwd = 201,
    errNotSupportedVersion = 202,
    errBadDPlay = 203,
    errNoSpaceForSound = 251,
};

// MIDI device kinds (bits of DetectResult::MidiKinds, values of DriverSetup::MidiKind).
constexpr Long kMidiPort = 1;
constexpr Long kMidiGenericSynth = 2;
constexpr Long kMidiSquareWave = 4;
constexpr Long kMidiFM = 8;
constexpr Long kMidiMapper = 16;
// Digital capabilities: 2 the device plays digital sound, 8 it takes 44.1 kHz 16-bit stereo.
constexpr Long kDigitalPlayback = 2;
constexpr Long kDigital44k = 8;
// Digital formats of DriverSetup::DigitalFormat.
constexpr Long kFormat22k = 32;
constexpr Long kFormat44k = 128;

struct DetectResult {
    Long MidiKinds = 0;
    Long DigitalCaps = 0;
};

struct DriverSetup {
    Long Reserved0 = 0;
    Long MidiKind = 0;
    Long DigitalFormat = 0;
    Integer Voices = 0;
};

struct DriverInfo {
    // The MIDI output device the library plays songs on (for midiOutSetVolume).
    Integer MidiDevice = 0;
};

// PlayRequest::Flags bits.
constexpr std::uint32_t kPlayFixed1 = 0x80000000u;
constexpr std::uint32_t kPlayFixed2 = 0x40000000u;
constexpr std::uint32_t kPlayAfter = 0x10000000u;
constexpr std::uint32_t kPlayLeft = 0x04000000u;
constexpr std::uint32_t kPlayRight = 0x02000000u;
constexpr std::uint32_t kPlayPitch = 0x01000000u;

struct PlayRequest {
    std::uint32_t Flags = 0;
    // Address of a converted sound (a DWD block made by dws_WAV2DWD).
    std::uintptr_t Buffer = 0;
    Integer Repeat = 0;
    Integer After = 0;
    // Written by the library: the number of this play.
    Integer PlayNumber = 0;
    Integer LeftVolume = 0;
    Integer RightVolume = 0;
    Integer Pitch = 0;
};

struct SongRequest {
    std::string Path;
    Integer PlayCount = 1;
};

Long dws_DetectHardWare(DetectResult& result);
Long dws_Init(DetectResult& detect, DriverSetup& setup);
Long dws_Kill();
// The digital master volume of each side, 0 to 256 (256 plays buffers at their own level).
Long dws_XDig(Integer left, Integer right);
// Converts the WAV file image at wave (length bytes) into a DWD block. With target 0, length is
// replaced by the size the block needs; with a target of that size, the sound is converted into it.
Long dws_WAV2DWD(const std::uint8_t* wave, Long& length, std::uint8_t* target);
Long dws_DPlay(PlayRequest& request);
// Stops every digital sound, queued ones included.
Long dws_DClear();
Long dws_MPlay(SongRequest& request);
// status: low 16 bits 1 while a song plays.
Long dws_MSongStatus(Long& status);
Long dws_MClear();
Long dws_DGetInfo(DriverInfo& info, Long& reserved);
Integer dws_ErrNo();
// Non-zero while a play of the block sounds or waits behind another one, so that its owner does not
// free memory the library still reads.
Long dws_DInUse(std::uintptr_t buffer);

// --- Back-ends ---------------------------------------------------------------------------------------

// A converted sound ready to mix: interleaved 16-bit stereo frames at the library's rate.
struct WaveView {
    const std::int16_t* samples = nullptr;
    std::uint32_t frames = 0;
    std::uint32_t rate = 0;
};

// One play handed to a back-end, levels and pitch with 256 as normal.
struct Voice {
    std::uintptr_t buffer = 0;
    WaveView wave;
    int repeat = 1;
    int left = 256;
    int right = 256;
    int pitch = 256;
    int playNumber = 0;
    // Start when this play has finished (0: at once).
    int after = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Fills the capabilities; false when detection itself failed.
    virtual bool detect(DetectResult& result) = 0;
    // Opens the device; an error number, 0 on success.
    virtual int open(const DetectResult& detect, const DriverSetup& setup) = 0;
    virtual void close() = 0;
    virtual void setMasterVolume(int left, int right) = 0;
    // Starts (or queues) a play; an error number, 0 on success.
    virtual int play(const Voice& voice) = 0;
    virtual void stopWaves() = 0;
    virtual bool inUse(std::uintptr_t buffer) = 0;
    // Starts a song once; an error number, 0 on success.
    virtual int playSong(const std::string& hostPath, int playCount) = 0;
    virtual bool songPlaying() = 0;
    virtual void stopSong() = 0;
    // The MIDI device volume, 0 to 0xFFFF per side.
    virtual void setSongVolume(std::uint16_t left, std::uint16_t right) = 0;
    // The MIDI device number songs play on; -1 when there is none.
    virtual int midiDevice() = 0;
};

// The back-end the functions use; the SDL back-end when none was set. A new back-end starts with
// the library stopped and no last error.
void setBackend(std::shared_ptr<Backend> backend);
Backend& backend();

// Where the library says what it could not do (no sound font, a device that failed to open).
void setWarningSink(std::function<void(const std::string&)> sink);
void warn(const std::string& text);

}  // namespace dws
