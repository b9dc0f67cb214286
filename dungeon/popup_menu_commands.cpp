// Stand-ins for the dungeon windows behind the combat-list and automap menus, which the dungeon
// and automap windows complete.
#include "dungeon/popup_menu_commands.h"

namespace keldar {

void kelClearCombatList() {}
void kelAutomapPlotMaze() {}
void kelAutomapWriteAnnotation(bool) {}
void kelAutomapGetAnnotation(bool) {}
void kelAutomapDeleteAnnotation() {}

}  // namespace keldar
