#pragma once
// Readying the party for a fight: a valid target group for every member and, while the encounter
// is hostile, the default combat action of each member that has queued nothing.
#include "platform/vb/types.h"

namespace keldar {

// slot -1: every member; else that member alone. Nothing in the city, without monsters, or while
// it runs already.
void kelmulLoadFight(vb::Integer slot);

}  // namespace keldar
