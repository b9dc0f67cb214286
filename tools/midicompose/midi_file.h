#pragma once
// Writing Standard MIDI Files (format 1): one conductor track, then one track per part.
#include <cstdint>
#include <string>
#include <vector>

namespace midicompose {

constexpr int kTicksPerQuarter = 480;

struct Event {
    long tick = 0;
    int order = 0;  // among events at one tick: meta first, then note-offs, controls, note-ons
    std::vector<std::uint8_t> bytes;
};

class Track {
public:
    explicit Track(std::string name) : name_(std::move(name)) {}
    void note(int channel, long tick, long length, int key, int velocity);
    void program(int channel, long tick, int program);
    void control(int channel, long tick, int controller, int value);
    void tempo(long tick, double bpm);
    void timeSignature(long tick, int numerator, int denominatorPower, int clocksPerClick);
    void keySignature(long tick, int sharps, bool minor);
    void text(long tick, int type, const std::string& s);
    // The track chunk ("MTrk"): events in time order, an end-of-track after the last one.
    std::string chunk() const;

private:
    void add(long tick, int order, std::vector<std::uint8_t> bytes);
    std::string name_;
    std::vector<Event> events_;
};

// The whole file: "MThd" with format 1, the track count and the division, then the tracks.
std::string midiFile(const std::vector<Track>& tracks);

}  // namespace midicompose
