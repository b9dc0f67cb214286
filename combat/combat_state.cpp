/*
 * Defines the shared countdown that times chest opening during combat rounds.
 */
#include "combat/combat_state.h"

namespace keldar {

vb::Array<vb::Integer> giChestCountdown;

}  // namespace keldar
