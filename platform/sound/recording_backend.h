#pragma once
// A sound library without a device for tests and headless runs: it keeps the library's state (what
// plays, what waits, the song, the volumes) and logs every call as a line of text. Sounds and songs
// play until the test finishes them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/dws.h"

namespace dws {

class RecordingBackend : public Backend {
public:
    // What detection reports; a device with MIDI and digital sound by default.
    DetectResult hardware{kMidiGenericSynth | kMidiMapper, kDigitalPlayback | kDigital44k};
    bool detectFails = false;
    // The error number the next open, play or song start fails with (0: none).
    int failOpen = 0;
    int failPlay = 0;
    int failSong = 0;

    std::vector<std::string> log;
    struct Play {
        Voice voice;
        bool waiting = false;
    };
    std::vector<Play> plays;  // sounding or waiting, in start order
    std::string song;         // host path of the song that plays, empty when none
    std::uint16_t songLeft = 0xFFFF, songRight = 0xFFFF;
    int masterLeft = 256, masterRight = 256;
    bool opened = false;

    // The play ends; the plays waiting for it start.
    void finishPlay(int playNumber);
    void finishAllPlays();
    void finishSong() { song.clear(); }
    // The log lines since the last call, and the log emptied.
    std::vector<std::string> take();

    bool detect(DetectResult& result) override;
    int open(const DetectResult& detect, const DriverSetup& setup) override;
    void close() override;
    void setMasterVolume(int left, int right) override;
    int play(const Voice& voice) override;
    void stopWaves() override;
    bool inUse(std::uintptr_t buffer) override;
    int playSong(const std::string& hostPath, int playCount) override;
    bool songPlaying() override { return opened && !song.empty(); }
    void stopSong() override;
    void setSongVolume(std::uint16_t left, std::uint16_t right) override;
    int midiDevice() override { return opened && hardware.MidiKinds ? 0 : -1; }
};

}  // namespace dws
