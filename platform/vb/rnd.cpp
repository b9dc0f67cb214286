/*
 * Draws random numbers from a 24-bit state advanced by one multiply-and-add step, unless a queue
 * of scripted numbers still has some to hand out. The generator, the script and the seeding calls
 * share file-level state, so the order of calls decides the results.
 */
#include "platform/vb/rnd.h"

#include <cstring>
#include <deque>

#include "platform/vb/datetime.h"

namespace vb {

namespace {
std::uint32_t gSeed = 0x50000;
std::deque<Single> gScript;
Single gLastScripted = 0;
bool gLastWasScripted = false;
bool gFixedSeed = false;
}  // namespace

Single Rnd(Single x) {
    if (x > 0 && !gScript.empty()) {
        gLastScripted = gScript.front();
        gScript.pop_front();
        gLastWasScripted = true;
        return gLastScripted;
    }
    // A zero argument after a scripted draw repeats that draw; otherwise the unchanged state is
    // scaled again.
    if (x == 0 && gLastWasScripted) return gLastScripted;
    gLastWasScripted = false;
    if (x < 0) {
        std::uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        gSeed = (bits + (bits >> 24)) & 0xFFFFFF;
    }
    if (x != 0) gSeed = (gSeed * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFF;
    return static_cast<Single>(gSeed) / 16777216.0f;
}

void Randomize(double seed) {
    std::uint64_t bits;
    std::memcpy(&bits, &seed, sizeof bits);
    std::uint32_t hi = static_cast<std::uint32_t>(bits >> 32);
    hi ^= hi >> 16;
    // The folded high word fills bits 8 to 23 while the old low byte stays, so one seed can start
    // different sequences.
    gSeed = (gSeed & 0xFF) | ((hi & 0xFFFF) << 8);
}

void Randomize() { Randomize(gFixedSeed ? 0.0 : static_cast<double>(Timer())); }

void FixRandomizeSeed(bool fixed) { gFixedSeed = fixed; }

void SeedRnd(std::uint32_t state) { gSeed = state & 0xFFFFFF; }
std::uint32_t RndState() { return gSeed; }

void ScriptRnd(std::vector<Single> draws) {
    gScript.assign(draws.begin(), draws.end());
    gLastWasScripted = false;
}

std::size_t ScriptedDrawsLeft() { return gScript.size(); }

}  // namespace vb
