#pragma once
// What the shell needs of the encounters. The body in encounter_hooks.cpp stands in until the
// monsters subsystem lands with the room's groups: it replaces it with its own (and then removes
// that file).
#include "platform/vb/types.h"

namespace keldar {

// The live monsters in the party's room; 0 when there are none or the party is in the city.
// Stand-in: 0.
vb::Integer monCountMonsters();

}  // namespace keldar
