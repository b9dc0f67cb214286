#pragma once
// The combat-list report of one monster group's attack on a party member: breath, acid and spells;
// blows and misses; the touch effects.
#include "combat/attack_tally.h"
#include "monsters/room_groups.h"

namespace keldar {

// Posts at most three lines (type 0 for the acting member, 1 for the others) from the member's
// tally; group is the group as it was before the attack, so monsters that fled or died are named.
void monProcessAttackString(vb::Integer character, const AttackTally& tally, const MonsterGroup& group);

}  // namespace keldar
