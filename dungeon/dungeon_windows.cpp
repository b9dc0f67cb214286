/*
 * Reaches the dungeon window through frmDungeonMain, whose instance() is null while the window is
 * not loaded; setting the caption or showing it then does nothing.
 */
#include "dungeon/dungeon_windows.h"

#include "dungeon/frmDungeonMain.h"

namespace keldar {

bool kelIsDungeonWindowLoaded() { return frmDungeonMain.instance() != nullptr; }

void kelSetDungeonCaption(const std::string& caption) {
    if (frmDungeonMainForm* w = frmDungeonMain.instance()) w->setCaption(caption);
}

void kelLoadDungeonWindow() { frmDungeonMain.get(); }
void kelShowDungeonWindow() {
    if (frmDungeonMainForm* w = frmDungeonMain.instance()) w->Show();
}
void kelUnloadDungeonWindow() { frmDungeonMain.Unload(); }

}  // namespace keldar
