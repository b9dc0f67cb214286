// Stand-ins for the guild window, which the guilds subsystem completes.
#include "guilds/town_window_hooks.h"

namespace keldar {

void kelShowGuildWindow() {}
void kelCloseGuildWindow() {}
void kelUpdateGuildWindow(const std::string&) {}

}  // namespace keldar
