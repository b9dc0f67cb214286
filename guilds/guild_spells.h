#pragma once
// The spells a guild teaches: the spells a new level brings, and turning in the guild-interest items
// that carry a spell, which the guild buys and may learn the spell from.
#include "platform/vb/types.h"

namespace keldar {

// True when one of the acting character's carried slots 0 to 39 holds a guild-interest item.
bool modCheckInventory();
// Offers each spell-bearing guild-interest item of the acting character to the guild, in slot
// order, for its base price (the guild learns the spell), a quarter (it teaches it already) or an
// eighth (it can never teach it).
void modTurnInItems(vb::Integer guild);
// Posts the spells that the new level in the guild teaches and the acting character did not know
// at its present levels.
void modGetNewSpellsLearned(vb::Integer guild, vb::Integer newLevel);

}  // namespace keldar
