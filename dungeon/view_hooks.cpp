// Stand-in for the first-person view.
#include "dungeon/view_hooks.h"

namespace keldar {

void kelmazShowMaze() {}

}  // namespace keldar
