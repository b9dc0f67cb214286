#pragma once
// The main window's state that code outside the windows reads.

namespace keldar {

// True from a minimize of the main window until it is maximized again: play time, music and the
// dungeon window's timers pause meanwhile.
extern bool gbMinimized;

}  // namespace keldar
