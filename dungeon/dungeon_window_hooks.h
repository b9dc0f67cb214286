#pragma once
// What the city window needs of the dungeon window frmDungeonMain. The body in
// dungeon_window_hooks.cpp stands in until that window lands (and then this file goes).

namespace keldar {

// Shows the dungeon window, whose load opens the leader's level, the automap and the room.
// Stand-in: nothing (the party stays on its square of level 1 with no window).
void kelShowDungeonWindow();

}  // namespace keldar
