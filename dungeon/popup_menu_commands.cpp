// Stand-ins for the combat-list and automap menus' commands, which the dungeon windows complete.
#include "dungeon/popup_menu_commands.h"

namespace keldar {

void kelClearCombatList() {}
void kelAutomapMenuCommand(vb::Integer index) { (void)index; }

}  // namespace keldar
