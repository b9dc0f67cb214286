#pragma once
// What the city window needs of the guild window frmCityGuild, the seer frmCitySeer and the tavern
// frmCityTavern. The bodies in town_window_hooks.cpp stand in until those windows land (and then
// this file goes).
#include <string>

namespace keldar {

// Each shows its window modeless and brings it to the front (only the latter when it is open), or
// closes it when it is open. Stand-ins: nothing.
void kelShowGuildWindow();
void kelCloseGuildWindow();
void kelShowSeerWindow();
void kelCloseSeerWindow();
void kelShowTavernWindow();
void kelCloseTavernWindow();
// The guild window's UpdateCharData(request) while it is open. Stand-in: nothing.
void kelUpdateGuildWindow(const std::string& request);

}  // namespace keldar
