#pragma once
// Using a carried item: a charged item may cast the spell it holds (at once, or queued as the
// combat action while monsters are about), and its special use may add spell points, make the
// character younger or change its statistics for good. The item's alignment against the
// character's decides whether it works, does nothing, or works the wrong way.
#include "platform/vb/types.h"

namespace keldar {

void kelcharUseItem(vb::Integer character, vb::Integer& slot);

}  // namespace keldar
