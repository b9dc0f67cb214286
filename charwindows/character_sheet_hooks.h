#pragma once
// What the character rules need of the character sheet. The body in character_sheet_hooks.cpp
// stands in until the character sheet frmCharStat1 lands with its own kelcharStats.
#include "platform/vb/types.h"

namespace keldar {

// Redraws one section of the character sheet for the shown character (force 0: only when it is
// also the acting one; -1: always): 1 caption, 4 age, 5 spell points, 7 hits, 8 attack and
// defence, 9 experience, 10 gold, 11 statistics, 12 conditions, 13 party line, 14 portrait, 50 all
// of 2 to 13. Stand-in: nothing (the sheet does not exist yet).
void kelcharStats(vb::Integer force, vb::Integer section);

}  // namespace keldar
