#pragma once
// Whether a character may cast a spell now, and why not: knowledge, spell level, statistics, spell
// points, the fight, the square and the monsters present.
#include "platform/vb/types.h"

namespace keldar {

// -1 when the cast may go ahead, 0 when it is refused. A refusal posts its reason and withdraws the
// spell from the character's queued action. freeCast (an item's spell): no knowledge, level,
// statistics or points needed. quiet: only knowledge, level and statistics are asked, silently.
// A quick spell of casting time 7 or less at peaceful monsters turns them hostile.
vb::Integer kelcharCheckCast(vb::Integer character, vb::Integer spell, vb::Integer freeCast, vb::Integer quiet);

}  // namespace keldar
