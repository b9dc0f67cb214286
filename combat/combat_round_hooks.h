#pragma once
// What the ailment timer needs of companion loyalty. The body in combat_round_hooks.cpp stands in
// until the companion loyalty issue lands it in combat/: it then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// The ailment tick's companion step: a companion's binding changes by one; it may leave or turn on
// the party. Stand-in: nothing.
void monCheckBinding(vb::Integer character);

}  // namespace keldar
