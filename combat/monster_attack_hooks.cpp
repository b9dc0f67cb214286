// Stand-in for the monsters' strikes.
#include "combat/monster_attack_hooks.h"

namespace keldar {

void kelmulMonsterAttack(vb::Integer) {}

}  // namespace keldar
