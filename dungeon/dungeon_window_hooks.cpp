// Stand-in for the dungeon window, which the dungeon subsystem completes.
#include "dungeon/dungeon_window_hooks.h"

namespace keldar {

void kelShowDungeonWindow() {}

}  // namespace keldar
