// The sound library's own contract, on the recording back-end: results and error numbers of each
// call, the converted buffer, and the MIDI device volume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/sound/dwd.h"
#include "platform/sound/dws.h"
#include "platform/sound/recording_backend.h"
#include "platform/win32/winmm.h"
#include "tests/sound/sound_fixture.h"

namespace keldar {
namespace {

using namespace dws;

// Builds a whole wave file in memory: a 44-byte header, then frames * channels samples. The format
// argument goes into the format tag unchecked (1 is PCM, 3 is floating point), so a test can also
// ask for a kind the converter must refuse.
std::string wavOf(int channels, int bits, int rate, int frames, int format = 1) {
    auto le = [](std::string& s, std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    int bytes = bits / 8;
    std::string s = "RIFF";
    // The RIFF size leaves out the first eight bytes of the file. For 441 mono frames of 16 bits
    // it is 36 + 882 = 918, in a file of 926 bytes.
    le(s, 36 + static_cast<std::uint32_t>(frames * channels * bytes), 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, static_cast<std::uint32_t>(format), 2);
    le(s, static_cast<std::uint32_t>(channels), 2);
    le(s, static_cast<std::uint32_t>(rate), 4);
    le(s, static_cast<std::uint32_t>(rate * channels * bytes), 4);
    le(s, static_cast<std::uint32_t>(channels * bytes), 2);
    le(s, static_cast<std::uint32_t>(bits), 2);
    s += "data";
    le(s, static_cast<std::uint32_t>(frames * channels * bytes), 4);
    // The value alternates by sample, so in stereo the two sides differ, and in mono each frame
    // differs from the one before. 8-bit wave samples are unsigned around 128, which puts 56 and
    // 200 at equal distances from silence. Wider samples repeat one byte: 16 bits give 0xC0C0
    // (-16192) and 0x4040 (16448).
    for (int i = 0; i < frames * channels; ++i) {
        if (bits == 8) s.push_back(static_cast<char>(i % 2 ? 200 : 56));
        else s.append(static_cast<std::size_t>(bytes), static_cast<char>(i % 2 ? 0x40 : 0xC0));
    }
    return s;
}

class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        rec = std::make_shared<RecordingBackend>();
        setBackend(rec);
    }
    void TearDown() override { setBackend(nullptr); }
    // Takes the library through detection and then dws_Init, which needs the detection result. The
    // back-end from SetUp must already be in place.
    void startLibrary() {
        DetectResult d;
        ASSERT_TRUE(dws_DetectHardWare(d));
        DriverSetup s;
        s.MidiKind = kMidiMapper;
        s.DigitalFormat = kFormat44k;
        s.Voices = 16;
        ASSERT_TRUE(dws_Init(d, s));
    }
    // Converts in two passes. With no destination the call only puts the size of the block into
    // its length argument; the second call fills a buffer of that size.
    std::vector<std::uint8_t> convert(const std::string& wav) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(wav.data());
        Long n = static_cast<Long>(wav.size());
        EXPECT_TRUE(dws_WAV2DWD(p, n, nullptr));
        std::vector<std::uint8_t> block(static_cast<std::size_t>(n));
        // The length is both input and output: the first call has replaced the wave's size in n by
        // the block's size, so the second call gets a fresh copy of the wave's size.
        Long m = static_cast<Long>(wav.size());
        EXPECT_TRUE(dws_WAV2DWD(p, m, block.data()));
        return block;
    }
    std::shared_ptr<RecordingBackend> rec;
};

TEST_F(LibraryTest, CallsBeforeTheStartFailAsNotInitialized) {
    Long status = 0;
    DriverInfo info;
    Long zero = 0;
    PlayRequest r;
    SongRequest s{"x.mid", 1};
    for (Long result : {dws_Kill(), dws_DPlay(r), dws_DClear(), dws_MPlay(s), dws_MSongStatus(status), dws_MClear(),
                        dws_DGetInfo(info, zero)}) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(dws_ErrNo(), errNotInitialized);
    }
    EXPECT_EQ(win32::midiOutSetVolume(0, 0xFFFFFFFFu), win32::MMSYSERR_BADDEVICEID);
    startLibrary();
    DetectResult d;
    DriverSetup again;
    // A second start is refused while the first one stands, whatever setup it brings.
    EXPECT_EQ(dws_Init(d, again), 0);
    EXPECT_EQ(dws_ErrNo(), errAlreadyInitialized);
}

TEST_F(LibraryTest, WavesOfEveryCommonFormatConvertTo44kStereo) {
    struct Case {
        int channels, bits, rate, frames, format;
        std::uint32_t expectFrames;
    };
    // The expected count is the number of whole output steps between the first and last input
    // frame, plus one. 220 frames at 22050 give 219 * 2 + 1 = 439, 100 at 11025 give 99 * 4 + 1 =
    // 397, and 480 at 48000 give 479 * 0.91875 = 440.08, so 440 + 1 = 441.
    const Case cases[] = {{1, 16, 44100, 441, 1, 441}, {2, 16, 44100, 441, 1, 441}, {1, 8, 22050, 220, 1, 439},
                          {2, 8, 11025, 100, 1, 397},  {1, 24, 48000, 480, 1, 441}, {1, 32, 44100, 10, 3, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.bits) + " bits at " +
                     std::to_string(c.rate));
        auto block = convert(wavOf(c.channels, c.bits, c.rate, c.frames, c.format));
        WaveView v;
        ASSERT_EQ(dwd::view(block.data(), v), 0);
        EXPECT_EQ(v.rate, 44100u);
        EXPECT_EQ(v.frames, c.expectFrames);
        // Each output frame takes four bytes, one 16-bit sample for either side, whatever the
        // width of the input.
        EXPECT_EQ(block.size(), dwd::kHeaderSize + v.frames * 4);
    }
    // A mono wave plays the same on both sides.
    auto mono = convert(wavOf(1, 16, 44100, 4));
    WaveView v;
    ASSERT_EQ(dwd::view(mono.data(), v), 0);
    for (std::uint32_t f = 0; f < v.frames; ++f) EXPECT_EQ(v.samples[2 * f], v.samples[2 * f + 1]);
}

TEST_F(LibraryTest, WhatIsNotAWaveOrNotABufferIsRefused) {
    // The RIFF and WAVE marks are in place, but no format or data chunk follows them.
    std::string junk = "RIFF....WAVEjunk";
    Long n = static_cast<Long>(junk.size());
    EXPECT_EQ(dws_WAV2DWD(reinterpret_cast<const std::uint8_t*>(junk.data()), n, nullptr), 0);
    EXPECT_EQ(dws_ErrNo(), errNotSupported);
    // The header is well formed; only its format tag, 2, is neither PCM nor float.
    std::string adpcm = wavOf(1, 16, 22050, 10, 2);
    n = static_cast<Long>(adpcm.size());
    EXPECT_EQ(dws_WAV2DWD(reinterpret_cast<const std::uint8_t*>(adpcm.data()), n, nullptr), 0);
    EXPECT_EQ(dws_ErrNo(), errNotSupported);
    n = 10;
    EXPECT_EQ(dws_WAV2DWD(nullptr, n, nullptr), 0);
    EXPECT_EQ(dws_ErrNo(), errInvalidPointer);

    // The conversions above work without a started library; playing does not.
    startLibrary();
    auto block = convert(wavOf(1, 16, 44100, 100));
    PlayRequest r;
    r.Flags = kPlayFixed1 | kPlayFixed2;
    r.Buffer = reinterpret_cast<std::uintptr_t>(block.data());
    std::vector<std::uint8_t> notDwd(block.size(), 0);
    PlayRequest bad = r;
    bad.Buffer = reinterpret_cast<std::uintptr_t>(notDwd.data());
    EXPECT_EQ(dws_DPlay(bad), 0);
    EXPECT_EQ(dws_ErrNo(), errNotADwd);
    std::vector<std::uint8_t> newer = block;
    // This copy differs from a playable block in byte 4 alone, and that is enough to be refused
    // for its version.
    newer[4] = 9;
    bad.Buffer = reinterpret_cast<std::uintptr_t>(newer.data());
    EXPECT_EQ(dws_DPlay(bad), 0);
    EXPECT_EQ(dws_ErrNo(), errNotSupportedVersion);
    bad = r;
    // The pitch flag without the two fixed flags is not a valid request, even with a good buffer.
    bad.Flags = kPlayPitch;
    EXPECT_EQ(dws_DPlay(bad), 0);
    EXPECT_EQ(dws_ErrNo(), errBadDPlay);
    bad = r;
    bad.Flags |= kPlayPitch;
    // Here the flags are complete, but a pitch of 0 is refused once its flag makes it count.
    bad.Pitch = 0;
    EXPECT_EQ(dws_DPlay(bad), 0);
    EXPECT_EQ(dws_ErrNo(), errBadDPlay);
    EXPECT_EQ(bad.PlayNumber, 0);
    // Values without their flag bits are not used.
    r.LeftVolume = 9;
    r.After = 5;
    ASSERT_TRUE(dws_DPlay(r));
    EXPECT_EQ(rec->plays.back().voice.left, 256);
    EXPECT_EQ(rec->plays.back().voice.after, 0);
    // The refused requests used up no number: the first accepted play is 1, and the same request
    // played again gets 2.
    EXPECT_EQ(r.PlayNumber, 1);
    ASSERT_TRUE(dws_DPlay(r));
    EXPECT_EQ(r.PlayNumber, 2);
    EXPECT_TRUE(dws_DInUse(r.Buffer));
    dws_DClear();
    EXPECT_FALSE(dws_DInUse(r.Buffer));
}

TEST_F(LibraryTest, SongsAndTheDeviceVolume) {
    startLibrary();
    SongRequest s{"C:\\GAME\\MUSIC\\THEME.MID", 1};
    ASSERT_TRUE(dws_MPlay(s));
    EXPECT_EQ(rec->song, "C:/GAME/MUSIC/THEME.MID");
    // The high word is filled beforehand because only the low word carries the answer: 1 while a
    // song plays, 0 after it ends.
    Long status = 0x7FFF0000;
    ASSERT_TRUE(dws_MSongStatus(status));
    EXPECT_EQ(status & 0xFFFF, 1);
    rec->finishSong();
    status = 0;
    dws_MSongStatus(status);
    EXPECT_EQ(status & 0xFFFF, 0);
    DriverInfo info;
    info.MidiDevice = 7;
    Long zero = 0;
    ASSERT_TRUE(dws_DGetInfo(info, zero));
    // The call overwrites the 7 with 0, the device number that midiOutSetVolume accepts below.
    EXPECT_EQ(info.MidiDevice, 0);
    EXPECT_EQ(win32::midiOutSetVolume(0, 0x12345678u), win32::MMSYSERR_NOERROR);
    // The low word is the left level and the high word the right, so 0x12345678 splits into 0x5678
    // and 0x1234.
    EXPECT_EQ(rec->songLeft, 0x5678);
    EXPECT_EQ(rec->songRight, 0x1234);
    EXPECT_EQ(win32::midiOutSetVolume(3, 0), win32::MMSYSERR_BADDEVICEID);
    EXPECT_EQ(rec->songLeft, 0x5678);
}

TEST(SoundBuffers, PitchResamplesAndLevelsScale) {
    std::vector<std::int16_t> frames;
    for (int i = 0; i < 1000; ++i)
        frames.insert(frames.end(), {static_cast<std::int16_t>(10000), static_cast<std::int16_t>(-10000)});
    WaveView v{frames.data(), 1000, 44100};
    auto octaveUp = dwd::render(v, 2.0, 1.0, 1.0);
    // Samples are interleaved, hence the division by two. At ratio 2.0 the 999 steps between
    // frames give 499 + 1 = 500 frames; at 0.5 they give 1998 + 1 = 1999.
    EXPECT_EQ(octaveUp.size() / 2, 500u);
    auto octaveDown = dwd::render(v, 0.5, 1.0, 1.0);
    EXPECT_EQ(octaveDown.size() / 2, 1999u);
    auto quiet = dwd::render(v, 1.0, 0.5, 0.0);
    EXPECT_EQ(quiet[0], 5000);
    EXPECT_EQ(quiet[1], 0);
    auto loud = dwd::render(v, 1.0, 4.0, 4.0);
    EXPECT_EQ(loud[0], 32767);  // saturates instead of wrapping
    EXPECT_EQ(loud[1], -32768);
}

}  // namespace
}  // namespace keldar
