/*
 * Turns musical events into the bytes of a MIDI file. The Track calls encode events and hand them
 * to add with a tick and a sorting rank, in whatever order the caller likes. chunk sorts a copy of
 * them, replaces absolute ticks by the distance from the event before and wraps the result, and
 * midiFile joins the chunks behind a header.
 */
#include "midi_file.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace midicompose {

namespace {

// Seven bits to a byte, highest group first, with the top bit set on all but the last: 480 becomes
// 83 60 in hex. Zero still gives one byte, and five hold any 32-bit value.
void varLen(std::string& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = static_cast<std::uint8_t>(v & 0x7F);
    while (v >>= 7) buf[n++] = static_cast<std::uint8_t>((v & 0x7F) | 0x80);
    while (n) out.push_back(static_cast<char>(buf[--n]));
}

void be(std::string& out, std::uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint8_t clamp7(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 127)); }

}  // namespace

void Track::add(long tick, int order, std::vector<std::uint8_t> bytes) {
    if (tick < 0) throw std::runtime_error("event before the start of " + name_);
    events_.push_back({tick, order, std::move(bytes)});
}

// A length of zero is dropped because the note-off, ranked before note-ons, would sort ahead of
// its own note-on and leave the key sounding.
void Track::note(int channel, long tick, long length, int key, int velocity) {
    if (length < 1 || key < 0 || key > 127) return;
    std::uint8_t ch = static_cast<std::uint8_t>(channel & 0x0F);
    // Velocity stays at least 1, since MIDI reads a note-on with velocity 0 as a note-off.
    add(tick, 3, {static_cast<std::uint8_t>(0x90 | ch), clamp7(key), clamp7(std::max(1, velocity))});
    add(tick + length, 1, {static_cast<std::uint8_t>(0x80 | ch), clamp7(key), 0});
}

void Track::program(int channel, long tick, int program) {
    add(tick, 2, {static_cast<std::uint8_t>(0xC0 | (channel & 0x0F)), clamp7(program)});
}

void Track::control(int channel, long tick, int controller, int value) {
    add(tick, 2, {static_cast<std::uint8_t>(0xB0 | (channel & 0x0F)), clamp7(controller), clamp7(value)});
}

void Track::tempo(long tick, double bpm) {
    // Microseconds per quarter note: 120 bpm gives 500000, stored as 07 A1 20 in hex.
    std::uint32_t us = static_cast<std::uint32_t>(std::lround(60000000.0 / bpm));
    add(tick, 0,
        {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(us >> 16), static_cast<std::uint8_t>(us >> 8),
         static_cast<std::uint8_t>(us)});
}

void Track::timeSignature(long tick, int numerator, int denominatorPower, int clocksPerClick) {
    add(tick, 0, {0xFF, 0x58, 0x04, clamp7(numerator), clamp7(denominatorPower), clamp7(clocksPerClick), 8});
}

void Track::keySignature(long tick, int sharps, bool minor) {
    add(tick, 0,
        {0xFF, 0x59, 0x02, static_cast<std::uint8_t>(static_cast<std::int8_t>(sharps)),
         static_cast<std::uint8_t>(minor ? 1 : 0)});
}

void Track::text(long tick, int type, const std::string& s) {
    std::vector<std::uint8_t> b = {0xFF, static_cast<std::uint8_t>(type)};
    std::string len;
    varLen(len, static_cast<std::uint32_t>(s.size()));
    b.insert(b.end(), len.begin(), len.end());
    b.insert(b.end(), s.begin(), s.end());
    add(tick, 0, std::move(b));
}

std::string Track::chunk() const {
    std::vector<Event> ev = events_;
    // Stable, so controls and program changes at one tick keep the order in which they were added.
    std::stable_sort(ev.begin(), ev.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    long now = 0;
    for (const auto& e : ev) {
        varLen(body, static_cast<std::uint32_t>(e.tick - now));
        now = e.tick;
        body.append(e.bytes.begin(), e.bytes.end());
    }
    varLen(body, 0);
    body += "\xFF\x2F";
    // Pushed on its own because appending a C string stops at the first zero byte.
    body.push_back('\0');
    std::string out = "MTrk";
    be(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

std::string midiFile(const std::vector<Track>& tracks) {
    std::string out = "MThd";
    be(out, 6, 4);
    be(out, 1, 2);
    be(out, static_cast<std::uint32_t>(tracks.size()), 2);
    be(out, kTicksPerQuarter, 2);
    for (const auto& t : tracks) out += t.chunk();
    return out;
}

}  // namespace midicompose
