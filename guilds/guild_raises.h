#pragma once
// Attack and defence after a level: each guild keeps the attack and defence part it has granted the
// character, and the character's attack and defence carry the best part among its guilds, so a raise
// counts only as far as it goes beyond that best part. Also the attacks per round a guild grants.
#include "platform/vb/types.h"

namespace keldar {

// After a level made: at the levels of the guild's raise schedule, one raise of its parts for the
// acting character; the stored raise interval follows the new level.
void kelGuildRaiseSchedule(vb::Integer guild, vb::Integer level);
// Mode 0 applies one raise of the guild's parts to the acting character; any other mode takes one
// back.
void modSetNewAD(vb::Integer guild, vb::Integer mode);
// The attacks per round that a guild's Multiple Swings factor grants at a level (0 for a factor of 0
// or less). A factor of 11 or more raises "Invalid procedure call or argument".
vb::Integer kelGuildAttackCount(vb::Single factor, vb::Integer level);
// After a level made: the acting character's attack count rises to the guild's count; it never
// falls here.
void kelGuildAttackCountStep(vb::Integer guild, vb::Integer level);

}  // namespace keldar
