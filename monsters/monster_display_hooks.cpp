// Stand-ins for the monster display's procedures that the view, the party and the spells call.
#include "monsters/monster_display_hooks.h"

namespace keldar {

void monShowSpecialView(vb::Integer) {}

void monShowMonsters(vb::Integer) {}
void monShowChest(vb::Integer) {}
void monShowCursor() {}
void monShowMood() {}

}  // namespace keldar
