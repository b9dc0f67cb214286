#pragma once
// Losing hits and dying. Callers take the damage, see whether the hits fell below 1, and then give
// the fitting fatal status: 1 Dead, 2 Stoned, ... 8 Rock (the words of gsDeathStates).
#include "platform/vb/types.h"

namespace keldar {

constexpr vb::Integer kStatusDead = 1;
constexpr vb::Integer kStatusStoned = 2;
constexpr vb::Integer kStatusRock = 8;

// Subtracts the damage from the hits, never below 0; in a party a member other than the one in
// focus cries out at a heavy blow or at its last hit.
void kelcharTakeDamage(vb::Integer character, vb::Integer damage);
// Gives a living character the fatal status with the death sound, the room stored, the Rock mark
// on the automap, the death counted and written into the guild log. A character that already has
// a fatal status keeps it.
void kelcharSetDead(vb::Integer character, vb::Integer status);

}  // namespace keldar
