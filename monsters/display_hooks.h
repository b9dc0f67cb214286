#pragma once
// What the spells need of the monster display. The body in display_hooks.cpp stands in until the
// monster display lands: the real one draws the live groups of the room (their pictures and
// labels) on the dungeon window's monster area, clears it for -1, and switches the combat timer
// on while groups are shown.
#include "platform/vb/types.h"

namespace keldar {

// Stand-in: nothing.
void monShowMonsters(vb::Integer room);
// The chest picture and trap label of the room's chest. Stand-in: nothing.
void monShowChest(vb::Integer room);
// The acting member's queued action and target marker (lblCombat). Stand-in: nothing.
void monShowCursor();

}  // namespace keldar
