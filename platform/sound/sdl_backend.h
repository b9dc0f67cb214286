#pragma once
// The sound library on a real device: SDL2_mixer opens the device at 44.1 kHz and mixes the effects
// on its channels; songs are played by one FluidSynth synthesizer, kept for the whole session, whose
// output goes into the mixer's music stream.
#include <cstdint>
#include <memory>

#include "platform/sound/dws.h"

namespace dws {

class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    bool detect(DetectResult& result) override;
    int open(const DetectResult& detect, const DriverSetup& setup) override;
    void close() override;
    void setMasterVolume(int left, int right) override;
    int play(const Voice& voice) override;
    void stopWaves() override;
    bool inUse(std::uintptr_t buffer) override;
    int playSong(const std::string& hostPath, int playCount) override;
    bool songPlaying() override;
    void stopSong() override;
    void setSongVolume(std::uint16_t left, std::uint16_t right) override;
    int midiDevice() override;

    // Frames the device has taken from the mixer since it was opened; waitForFrames blocks until
    // that count reaches frames or timeoutMs passes, and says whether it was reached (for checks
    // that listen to what came out of a file-backed device).
    std::uint64_t framesMixed() const;
    bool waitForFrames(std::uint64_t frames, int timeoutMs);
    // Waits up to timeoutMs for the sound font to finish loading; true when the synthesizer is ready.
    bool waitForSynth(int timeoutMs);
    // Waits until a device closed has finished closing (it drains on a thread of its own; the next
    // detect or open waits for it too).
    void waitForClose();

    // The synthesizer's gain at full device volume: low enough that dense songs stay below full scale.
    static constexpr float kSynthGain = 0.5f;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace dws
