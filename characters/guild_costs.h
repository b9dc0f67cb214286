#pragma once
// What the next guild level costs: the experience to hold and the gold to pay, both dearer when
// the character's other guilds are stronger than its current one; the pin value at which the
// character stops gaining experience; and whether a level can be made now.
#include "platform/vb/types.h"

namespace keldar {

// Experience needed for the next level in the current guild; 0 (reported) on a run-time error.
vb::Long kelcharGetExp(vb::Integer character);
// Gold needed for the next level in the current guild; 0 (reported) on a run-time error.
vb::Long kelcharGetGold(vb::Integer character);
// The multi-guild penalty factor of the character measured against the guild; 0 (reported) on a
// run-time error.
vb::Single kelcharGetPenalty(vb::Integer character, vb::Integer guild);
// One less than the experience needed for the level after next.
vb::Long kelcharGetPinExp(vb::Integer character);
// Experience and money (on hand plus bank) both suffice for the next level.
bool kelcharCanLevelUp(vb::Integer character);

}  // namespace keldar
