#pragma once
// Opening the room's chest: the trap disarmed or set off, the gold shared, the treasure found and
// the chest removed.
#include "platform/vb/types.h"

namespace keldar {

// Opens the room's chest for the party slot. noContainer 0: the chest itself (trap, gold,
// treasure); non-zero: the treasure of the monsters' remains only. The Destruction trap sets it to
// -1. Does nothing while an opening runs, or while monsters are present unless the member's chest
// countdown has run out (-1).
void monOpenChest(vb::Integer character, vb::Integer& noContainer);
// "Opening Chest (n round(s) to go)" on the combat list for the acting member while monsters are present.
void monShowChestCountdown();

}  // namespace keldar
