#pragma once
// The facts of the windows that the rules read: the windows keep them up to date.
#include "platform/vb/types.h"

namespace keldar {

// True from a minimize of the main window until it is maximized again: play time, music and the
// dungeon window's timers pause meanwhile.
extern bool gbMinimized;
// True while combat time stands still (the dungeon's timers skip their ticks).
extern bool gbPaused;
// True while the dungeon view is being drawn (the dungeon window sets it); kelPause does not wait
// then.
extern bool gbMazeBusy;
// 0 while the automap window is closed, 1 while it is open in its normal state, 2 while it is
// open but minimized or maximized.
extern vb::Integer gbAutoMapOpen;

}  // namespace keldar
