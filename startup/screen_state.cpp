/*
 * Holds the window-state globals, which start as not minimized, paused or open.
 */
#include "startup/screen_state.h"

namespace keldar {

bool gbMinimized = false;
bool gbPaused = false;
bool gbMazeBusy = false;
vb::Integer gbAutoMapOpen = 0;

}  // namespace keldar
