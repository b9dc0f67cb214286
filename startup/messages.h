#pragma once
// The message window's line as the rules post it, and the other signs of work in progress: the
// loading caption, the busy pointer and the pause.
#include <functional>
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Posts a line to the message window while a game runs; outside a game the message is dropped.
void kelAddMessage(const std::string& text);
// Tests: every line kelAddMessage posts is also handed to the recorder (an empty one: none).
void kelSetMessageRecorder(std::function<void(const std::string&)> recorder);

// Shows a loading step on the welcome window's label while that window is loaded.
void kelSetLoadingCaption(const std::string& text);
// Repaints the welcome window while it is loaded (the settings just read may change it).
void kelRepaintWelcomeWindow();
// The busy pointer over every window while on, the ordinary one after.
void kelSetBusyPointer(bool on);
// Lets the player see what was just shown: waits the seconds given while the windows repaint,
// unless the dungeon view is being drawn or the clock is a test's.
void kelPause(vb::Single seconds);

}  // namespace keldar
