#pragma once
// Setting up the encounter of a room the party enters: its groups loaded or generated afresh, its
// hostility and the party's effect on the monsters' nerve, the fight, the display and the lines
// that announce it.
#include "platform/vb/types.h"

namespace keldar {

void monCheckGroupInfo(vb::Integer room);

}  // namespace keldar
