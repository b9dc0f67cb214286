// Stand-in for the monster display.
#include "monsters/display_hooks.h"

namespace keldar {

void monShowMonsters(vb::Integer) {}

}  // namespace keldar
