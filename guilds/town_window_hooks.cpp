// Stand-ins for the guild, seer and tavern windows, which the guilds subsystem completes.
#include "guilds/town_window_hooks.h"

#include "guilds/frmCityGuild.h"

namespace keldar {

void kelShowGuildWindow() {
    frmCityGuild->Show();
    frmCityGuild->ZOrder();
}
void kelCloseGuildWindow() { frmCityGuild.Unload(); }
void kelShowSeerWindow() {}
void kelCloseSeerWindow() {}
void kelShowTavernWindow() {}
void kelCloseTavernWindow() {}
void kelUpdateGuildWindow(const std::string& request) {
    if (frmCityGuild.isLoaded()) frmCityGuild->UpdateCharData(request);
}

}  // namespace keldar
