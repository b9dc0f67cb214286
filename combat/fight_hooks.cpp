// The fight set-up, a stand-in until it lands.
#include "combat/fight_hooks.h"

namespace keldar {

void kelmulLoadFight(vb::Integer) {}

}  // namespace keldar
