#pragma once
// Companion loyalty: a bound companion slowly breaks its binding, a content one grows restless
// when wounded; either may leave, and a bound one may turn on the party as a hostile group.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The ailment tick's step for the owner's companions (slots 0 to 3): a binding may move by one,
// and a companion may leave or turn on the party.
void monCheckBinding(vb::Integer owner);
// The chance in percent (0 to 90) that the companion leaves; 0 when bound for life.
vb::Single monLeaveChance(vb::Integer owner, vb::Integer& slot);
// The leave chance in words: "Fairly bound", "Marginally content", "Bound for Life", ...
std::string monBindingText(vb::Integer owner, vb::Integer& slot);
// Refuses or turns the companion into a hostile group of the loaded room; True (-1) when it turned.
// attacked is True when the owner strikes its own companion: it then turns whatever its binding.
vb::Integer monCheckCompAttack(vb::Integer owner, vb::Integer& slot, vb::Integer& attacked);

}  // namespace keldar
