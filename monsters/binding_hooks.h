#pragma once
// What the companion pages need of the binding checks. The body in binding_hooks.cpp stands
// in until those checks land (and then this file goes).
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The words for how firmly companion `slot` of `owner` is held ("Fairly bound", "Bound for
// Life", ...). Stand-in: "Bound for Life" at binding 100, else nothing.
std::string monBindingText(vb::Integer owner, vb::Integer& slot);

}  // namespace keldar
