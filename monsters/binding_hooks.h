#pragma once
// What the companion pages need of the binding checks. The bodies in binding_hooks.cpp stand
// in until those checks land (and then this file goes).
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The words for how firmly companion `slot` of `owner` is held ("Fairly bound", "Bound for
// Life", ...). Stand-in: "Bound for Life" at binding 100, else nothing.
std::string monBindingText(vb::Integer owner, vb::Integer& slot);

// Whether companion `slot` of `owner` turns on the party when kicked out (attacked 0) or attacked
// by its owner (attacked true): -1 when it turned, having left its slot to become a hostile group
// of the room, else 0 with nothing changed. Stand-in: it never turns.
vb::Integer monCheckCompAttack(vb::Integer owner, vb::Integer& slot, vb::Integer& attacked);

}  // namespace keldar
