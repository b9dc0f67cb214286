// Placeholder for the combat subsystem, which completes it.
#include "combat/combat_hooks.h"

namespace keldar {

void kelMoveCombatActionsDown(vb::Integer, vb::Integer) {}

}  // namespace keldar
