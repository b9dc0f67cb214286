#pragma once
// What the character file needs of the combat subsystem. The body in combat_hooks.cpp is a
// placeholder until that subsystem lands and completes it.
#include "platform/vb/types.h"

namespace keldar {

// A party member left slot piSlot: the queued combat actions (gudtCombatActions, slots 0 to 4) of
// the slots after it move down one place, up to slot piUpper. Placeholder: does nothing.
void kelMoveCombatActionsDown(vb::Integer piSlot, vb::Integer piUpper);

}  // namespace keldar
