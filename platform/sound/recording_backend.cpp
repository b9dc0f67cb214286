/*
 * Stands in for a sound device by keeping lists and logging text, so a test decides when anything
 * ends. A play stays in plays from the moment it is accepted until finishPlay, stopWaves or close
 * removes it, and its waiting flag says whether it is still held behind an earlier one. Tests set
 * the fail fields beforehand and read the log through take.
 */
#include "platform/sound/recording_backend.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace dws {

namespace {
std::string hex4(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "%04X", v & 0xFFFFu);
    return b;
}
}  // namespace

bool RecordingBackend::detect(DetectResult& result) {
    log.push_back("detect");
    // The caller's result is left as it was on this path.
    if (detectFails) return false;
    result = hardware;
    return true;
}

int RecordingBackend::open(const DetectResult&, const DriverSetup& setup) {
    log.push_back("init midi " + std::to_string(setup.MidiKind) + " format " + std::to_string(setup.DigitalFormat) +
                  " voices " + std::to_string(setup.Voices));
    // The exchange clears the number as it reads it, so one setting fails one call and the next
    // succeeds. The init line is logged either way.
    if (int e = std::exchange(failOpen, 0)) return e;
    opened = true;
    return 0;
}

void RecordingBackend::close() {
    log.push_back("kill");
    opened = false;
    plays.clear();
    song.clear();
}

void RecordingBackend::setMasterVolume(int left, int right) {
    masterLeft = left;
    masterRight = right;
    log.push_back("master " + std::to_string(left) + " " + std::to_string(right));
}

int RecordingBackend::play(const Voice& v) {
    if (int e = std::exchange(failPlay, 0)) {
        log.push_back("wave refused " + std::to_string(e));
        return e;
    }
    // A play waits only if its predecessor is still listed. Play 2 after 1 logs "after 1 waits"
    // while 1 is there; once 1 has finished it logs just "after 1" and counts as sounding.
    bool waits = v.after > 0 &&
                 std::any_of(plays.begin(), plays.end(), [&](const Play& p) { return p.voice.playNumber == v.after; });
    plays.push_back({v, waits});
    log.push_back("wave " + std::to_string(v.playNumber) + " frames " + std::to_string(v.wave.frames) + " left " +
                  std::to_string(v.left) + " right " + std::to_string(v.right) + " pitch " + std::to_string(v.pitch) +
                  " repeat " + std::to_string(v.repeat) + (v.after ? " after " + std::to_string(v.after) : "") +
                  (waits ? " waits" : ""));
    return 0;
}

void RecordingBackend::finishPlay(int playNumber) {
    auto it = std::find_if(plays.begin(), plays.end(), [&](const Play& p) { return p.voice.playNumber == playNumber; });
    if (it == plays.end()) return;
    // Erased before the loop, so the finished play is gone when its followers start. Followers
    // only start here: with 3 behind 2 behind 1, finishing 1 starts 2 and leaves 3 waiting.
    plays.erase(it);
    for (auto& p : plays) {
        if (p.waiting && p.voice.after == playNumber) {
            p.waiting = false;
            log.push_back("wave " + std::to_string(p.voice.playNumber) + " starts");
        }
    }
}

// Each round removes the front play, so followers are started and then finished in turn until the
// list is empty.
void RecordingBackend::finishAllPlays() {
    while (!plays.empty()) finishPlay(plays.front().voice.playNumber);
}

std::vector<std::string> RecordingBackend::take() {
    std::vector<std::string> out;
    out.swap(log);
    return out;
}

// Waiting plays are dropped as well, without a "starts" line.
void RecordingBackend::stopWaves() {
    log.push_back("clear waves");
    plays.clear();
}

bool RecordingBackend::inUse(std::uintptr_t buffer) {
    return std::any_of(plays.begin(), plays.end(), [&](const Play& p) { return p.voice.buffer == buffer; });
}

int RecordingBackend::playSong(const std::string& hostPath, int playCount) {
    log.push_back("MIDI start " + hostPath + (playCount != 1 ? " count " + std::to_string(playCount) : ""));
    // A refused song is still logged as started, and the song that played before stays current.
    if (int e = std::exchange(failSong, 0)) return e;
    song = hostPath;
    return 0;
}

void RecordingBackend::stopSong() {
    log.push_back("MIDI stop");
    song.clear();
}

void RecordingBackend::setSongVolume(std::uint16_t left, std::uint16_t right) {
    songLeft = left;
    songRight = right;
    log.push_back("MIDI volume " + hex4(left) + " " + hex4(right));
}

}  // namespace dws
