// Stand-ins for the guild, seer and tavern windows, which the guilds subsystem completes.
#include "guilds/town_window_hooks.h"

namespace keldar {

void kelShowGuildWindow() {}
void kelCloseGuildWindow() {}
void kelShowSeerWindow() {}
void kelCloseSeerWindow() {}
void kelShowTavernWindow() {}
void kelCloseTavernWindow() {}
void kelUpdateGuildWindow(const std::string&) {}

}  // namespace keldar
