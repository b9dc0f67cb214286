#pragma once
// What the character windows need of the characters subsystem. The bodies in character_hooks.cpp
// stand in until that subsystem lands: it replaces them with its own procedures (and then removes
// that file).
#include "platform/vb/types.h"

namespace keldar {

// True when the character already has a level in the guild, or the guild admits the character's
// race and alignment (its race mask and alignment mask hold their bits).
bool kelcharCanJoinGuild(vb::Integer guild, vb::Integer character);

// Mode 0 takes the statistics' share out of the character's attack and defence, mode 1 adds it
// back (Strength and Dexterity above 12 add 2 per point, below 8 take 2 per point; Intelligence
// and Wisdom above 14 add 1 per point, below 8 take 1 per point).
void kelcharSetAD(vb::Integer character, vb::Integer mode);

// Reads the stored character of a roster entry: -1 when another character carries it. Stand-in:
// 0 (nobody is carried until carrying exists).
vb::Integer kelcharCheckStored(vb::Integer rosterIndex);

}  // namespace keldar
