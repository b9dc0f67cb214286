#pragma once
// A monster's magic and breath as numbers: whether it casts, which spell, how much a spell does
// to one victim, and how much a breath, a spit of acid or an electric touch does.
#include "platform/vb/types.h"

namespace keldar {

bool monCanCast(vb::Integer monster);
// The spell the monster casts this turn (playing its sound), or -1.
vb::Integer monChooseSpell(vb::Integer monster);

// Who casts at whom, by source and companion:
//   source g >= 0, companion -1: group g at the character; companion c: group g at companion c;
//   source -1: the character (companion -1) or its companion c at the character's target group;
//   source -2: companion c at the party member in slot other;
//   source -3 - j: companion c at companion j of the member in slot other.
// When the character casts, other 0 takes its spell level, above 0 is the level, below 0 takes its
// current guild's. A negative spell asks for the average damage (spell becomes positive).
vb::Integer monGetSpellHits(vb::Integer character, vb::Integer& spell, vb::Integer source, vb::Integer companion,
                            vb::Integer other);

namespace SpecialAttack {
enum : vb::Integer { Breath = 0, Spit = 3, Electric = 4 };
}
// The damage (0 or more) of one special attack of the attacking monster on the target: a monster
// index, or -1 - a party slot (then target becomes the slot).
vb::Integer monGetSpecialHits(vb::Integer kind, vb::Integer attacker, vb::Integer& target);

}  // namespace keldar
