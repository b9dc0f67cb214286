#pragma once
// What the arrival and the hearing of monsters need of the encounter set-up. The bodies in
// encounter_hooks.cpp stand in until the encounter and group generation issues land them in monsters/: they then
// delete this file.
#include "platform/vb/types.h"

namespace keldar {

// Sets up the encounter of the room the party entered: loads its groups (or rolls new ones),
// shows them and starts the combat timer while monsters are there. Stand-in: nothing.
void monCheckGroupInfo(vb::Integer room);
// True when the room's groups are due to be generated again. Stand-in: false.
bool monCheckGroupRegen(vb::Integer room);
// Fills the room anew for the square (x, y) and stores it. Stand-in: false, nothing stored.
bool monGenerateGroups(vb::Integer room, vb::Integer x, vb::Integer y);

}  // namespace keldar
