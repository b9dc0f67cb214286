#pragma once
// What the arrival needs of the encounter set-up. The body in encounter_hooks.cpp stands in until
// the encounter issue lands monCheckGroupInfo in monsters/: it then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// Sets up the encounter of the room the party entered: loads its groups (or rolls new ones),
// shows them and starts the combat timer while monsters are there. Stand-in: nothing.
void monCheckGroupInfo(vb::Integer room);

}  // namespace keldar
