#pragma once
// What the monsters need of the characters' companions. The body in companion_hooks.cpp stands in
// until the companions land in characters/: they replace it with their own (and remove this file).
#include "platform/vb/types.h"

namespace keldar {

// The members of the party plus their living companions (slots 0 to 3 with a monster and hits
// above 0). Stand-in: exactly that count.
vb::Integer kelcharCountCompanions();

}  // namespace keldar
