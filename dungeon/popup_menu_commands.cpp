// The combat list's menu command, and stand-ins for the automap window's, which that window
// completes.
#include "dungeon/popup_menu_commands.h"

#include "dungeon/frmDungeonMain.h"

namespace keldar {

void kelClearCombatList() {
    if (frmDungeonMainForm* w = frmDungeonMain.instance()) w->lstCombat.Clear();
}
void kelAutomapWriteAnnotation(bool) {}
void kelAutomapGetAnnotation(bool) {}
void kelAutomapDeleteAnnotation() {}

}  // namespace keldar
