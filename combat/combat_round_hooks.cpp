// Stand-in for companion loyalty.
#include "combat/combat_round_hooks.h"

namespace keldar {

void monCheckBinding(vb::Integer) {}

}  // namespace keldar
