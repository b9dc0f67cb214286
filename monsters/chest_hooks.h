#pragma once
// What the end of battle needs of chest opening. The body in chest_hooks.cpp stands in until the
// chests issue lands monOpenChest in monsters/: it then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// Opens the room's chest for the party slot: noContainer 0 the chest itself (trap, gold, treasure),
// non-zero the search of the monsters' remains. Stand-in: the remains search finds nothing and
// closes the room's header (emptied and saved); the chest itself is left alone.
void monOpenChest(vb::Integer character, vb::Integer& noContainer);

}  // namespace keldar
