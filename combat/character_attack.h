#pragma once
// A party member's turn in a hostile round: its queued spell, or its swings at the target group.
#include "platform/vb/types.h"

namespace keldar {

// The member's whole action for the round. room is the round's area (not used here).
void monCharacterAttack(vb::Integer member, vb::Integer& room);
// Set once the first failure of a turn was shown; later failures are not shown again.
extern bool gbAttackErrorShown;

}  // namespace keldar
