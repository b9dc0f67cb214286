// Stand-ins for the monster display's procedures the first-person view calls.
#include "monsters/monster_display_hooks.h"

namespace keldar {

void monShowSpecialView(vb::Integer) {}

}  // namespace keldar
