#pragma once
// Raising the dead: the chance of a raise, the offer another character makes for a stored dead
// character (taken up when that character is next played), and what a failed raise costs.
#include "platform/vb/types.h"

namespace keldar {

// The raise mode the morgue window stores with an offer it sells.
constexpr vb::Integer kMorgueRaiseMode = 23;

// The chance (10 to 98) of a raise of the mode (-1 the morgue) on the stored character of the
// roster entry, or on the acting character for roster index -1; 0 when the raise is refused.
vb::Integer kelcharRaiseDead(vb::Integer rosterIndex, vb::Integer mode);
// -1 when a raise offer already waits for the stored character, else the morgue's fee for it.
vb::Long kelcharCheckStored(vb::Integer rosterIndex);
// Asks whether the character takes up the raise offered to it and rolls; -1 when revived.
vb::Integer kelcharRaiseByChar(vb::Integer character);
// After a failed roll: by the share of half its lifespan already lived the character stays dead
// (0) or comes back with complications (-1; the caller completes the revival).
vb::Integer kelcharRaiseOutcome(vb::Integer character);

}  // namespace keldar
