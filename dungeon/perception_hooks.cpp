// Stand-ins for the arrival issue's perception and who-is-here procedures.
#include "dungeon/perception_hooks.h"

namespace keldar {

void kelmazPerceiveAhead() {}

vb::Integer kelmazLookAround(vb::Integer, vb::Integer) { return 0; }

}  // namespace keldar
