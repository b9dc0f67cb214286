#pragma once
// What a monster's touch does beyond the blow: electrocution, age, drain, stone, poison, disease,
// paralysis, a destroyed item, and theft with the thief's try to get away.
#include "combat/monster_attack.h"

namespace keldar {

// After one blow of the group at target (0 the member, 1-4 its companion slots 0-3) that did damage
// (0 for a miss). The electrocution replaces damage with its own.
void monMonsterAttack2(vb::Integer character, TallyTable& tally, vb::Integer group, vb::Integer target,
                       vb::Integer& damage);

}  // namespace keldar
