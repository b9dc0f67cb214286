// The talk with a creature, a stand-in until it lands.
#include "charwindows/information_page_hooks.h"

namespace keldar {

void kelcharTalkWithCreature() {}

}  // namespace keldar
