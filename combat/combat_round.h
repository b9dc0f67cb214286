#pragma once
// One combat round in the party's room: the members' turns and the monsters' in a hostile
// encounter; running away, noticing and turning hostile in a peaceful one.
#include "platform/vb/types.h"

namespace keldar {

// True while a round runs.
extern bool gbInCombatRound;

// The round for room (the leader's area number). Nothing while a round runs or no monsters are near.
void kelmulInitiateCombatRound(vb::Integer room);

}  // namespace keldar
