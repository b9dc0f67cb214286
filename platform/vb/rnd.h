#pragma once
// The language's random generator: a 24-bit linear congruential sequence, as Rnd and Randomize
// compute it. Tests seed it so that combat and generation are reproducible, or script the exact
// draws a case needs.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/vb/types.h"

namespace vb {

// The next number in [0, 1). A negative argument reseeds from it first; 0 repeats the last number.
Single Rnd(Single x = 1.0f);
// Reseeds from the clock's Timer, keeping the low byte of the sequence as the language does.
void Randomize();
// Reseeds from a number, as Randomize n does.
void Randomize(double seed);
// Sets the generator's state directly (tests).
void SeedRnd(std::uint32_t state);
std::uint32_t RndState();
// Tests: Randomize without a number reseeds from a fixed value instead of the clock, so code that
// reseeds in passing (the bounty generator) cannot make a test depend on the time of day.
void FixRandomizeSeed(bool fixed);

// Tests: the next draws of Rnd are exactly these numbers, in order; once they are used up Rnd
// goes on with the generator. A new script replaces what is left of the old one.
void ScriptRnd(std::vector<Single> draws);
// How many scripted draws are still unused.
std::size_t ScriptedDrawsLeft();

}  // namespace vb
