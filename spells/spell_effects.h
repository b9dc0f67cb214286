#pragma once
// The spell-made state of a character: protection strength, the conditions and resistances that
// spells and equipped items grant, and the random refill of hits and spell points.
#include "platform/vb/types.h"

namespace keldar {

// Round(3 x Ln(v)^2) of the Protected value v; 0 when v is below 1.
vb::Integer kelcharGetProtection(vb::Integer character);
// Rebuilds Levitating, Invisible, See Invisible, Protected and the 11 resistances from the race,
// the equipped items' powers and resistances, the resistance spells and the spell effect bits;
// redraws the monster area when monsters are present (what is seen may change).
void kelcharClearSpellEffects(vb::Integer character);
// The race's 11 base resistances into the character's resistances.
void kelcharResetResistances(vb::Integer character);
// Hits and spell points each set to a random value from 1 to the maximum.
void kelcharRandomizeVitals(vb::Integer character);

}  // namespace keldar
