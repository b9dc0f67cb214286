#pragma once
// The monsters' half of a round: every live group strikes one party member (chosen by weights that
// favour the front of the party), with flight, breath, acid, spells and blows.
#include "combat/attack_tally.h"
#include "platform/vb/types.h"

namespace keldar {

// mode 0: the round's turn; 1 a first strike (on arrival); 2 a parting strike (the party leaves or
// fails to escape). In modes 1 and 2 the victim's Dexterity may keep a group from striking.
void kelmulMonsterAttack(vb::Integer mode);

// Target tallies of one group's attack: 0 the member, 1-4 its companion slots 0-3.
using TallyTable = vb::FixedArray<AttackTally, 0, 4>;

// Everything one group does to one member in one turn of the monsters.
void monMonsterAttack(vb::Integer character, vb::Integer group, vb::Integer room);

}  // namespace keldar
