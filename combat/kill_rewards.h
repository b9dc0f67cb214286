#pragma once
// What a kill brings: experience for the damage done, and the bounty on the killed monster.
#include "platform/vb/types.h"

namespace keldar {

// Awards the member experience for damage taken from a monster of the table (factor 1 for the
// member's own blows). An award beyond the Long range raises "Overflow" to the caller.
void monAwardKillExperience(vb::Integer member, vb::Integer damage, vb::Integer monster, vb::Single factor);
// Called before the group's Count is lowered for the kill: with a chance of one in Count the
// killed monster was the bounty's, which is then completed by the member (or its companion).
void monCheckBountyKill(vb::Integer member, vb::Integer group, bool companion = false);

}  // namespace keldar
