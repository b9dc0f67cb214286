// The information pages' calls, stand-ins until those pages land.
#include "charwindows/information_page_hooks.h"

#include "charwindows/experience_lines.h"

namespace keldar {

void kelcharShowInfo(vb::Integer kind, vb::Integer, vb::Integer, vb::Integer, vb::Integer, vb::Integer) {
    if (kind == 2) kelcharShowExpQuest();
}

void kelcharTalkWithCreature() {}

}  // namespace keldar
