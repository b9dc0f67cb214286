// Stand-ins for the combat round.
#include "combat/combat_round_hooks.h"

namespace keldar {

void kelmulInitiateCombatRound(vb::Integer) {}
void monCheckBinding(vb::Integer) {}

}  // namespace keldar
