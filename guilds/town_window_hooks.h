#pragma once
// What the city window needs of the guild window frmCityGuild. The bodies in town_window_hooks.cpp
// stand in until that window lands (and then this file goes).
#include <string>

namespace keldar {

// Shows the window modeless and brings it to the front (only the latter when it is open), or
// closes it when it is open. Stand-ins: nothing.
void kelShowGuildWindow();
void kelCloseGuildWindow();
// The guild window's UpdateCharData(request) while it is open. Stand-in: nothing.
void kelUpdateGuildWindow(const std::string& request);

}  // namespace keldar
