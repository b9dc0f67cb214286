// The combat list's and the automap's menu commands.
#include "dungeon/windows/popup_menu_commands.h"

#include "dungeon/windows/frmAutoMap.h"
#include "dungeon/windows/frmDungeonMain.h"

namespace keldar {

// The pointer from instance() is tested before the list is touched, because the command can arrive
// with no dungeon window open.
void kelClearCombatList() {
    if (frmDungeonMainForm* w = frmDungeonMain.instance()) w->lstCombat.Clear();
}
// This and the two functions below pass straight to the automap window, which holds the chosen
// square.
void kelAutomapWriteAnnotation(bool edit) {
    if (frmAutoMapForm* w = frmAutoMap.instance()) w->modWriteAnnotation(edit);
}
void kelAutomapGetAnnotation(bool show) {
    if (frmAutoMapForm* w = frmAutoMap.instance()) w->modGetAnnotation(show);
}
void kelAutomapDeleteAnnotation() {
    if (frmAutoMapForm* w = frmAutoMap.instance()) w->modDeleteAnnotation();
}

}  // namespace keldar
