// Stand-in for the monster display.
#include "monsters/display_hooks.h"

namespace keldar {

void monShowMonsters(vb::Integer) {}

void monShowChest(vb::Integer) {}
void monShowCursor() {}

}  // namespace keldar
