// Stand-in for the automap window, which the dungeon subsystem completes.
#include "dungeon/automap_window_hooks.h"

namespace keldar {

vb::Integer gbAutoMapOpen = 0;

void kelAutomapUpdateMap(vb::Integer, std::optional<vb::Integer>, std::optional<vb::Integer>) {}
void kelAutomapMinimize() {}
void kelShowAutoMapWindow() {}
vb::Form* kelAutoMapWindow() { return nullptr; }
void kelShowAutoMapNormal() {}
bool kelAutomapStepLevel(vb::Integer) { return false; }
void kelPrintAutomapLevel() {}

}  // namespace keldar
