// Stand-ins for the monster display's procedures that the view, the party and the spells call.
#include "monsters/monster_display_hooks.h"

namespace keldar {

void monShowSpecialView(vb::Integer) {}

void monShowMonsters(vb::Integer) {}
void monShowChest(vb::Integer) {}
void monShowCursor() {}
void monShowMood() {}

vb::Integer gbShowingMonsters = 0;
vb::Integer gbShowingChest = 0;
vb::Integer gbShowingMood = 0;

}  // namespace keldar
