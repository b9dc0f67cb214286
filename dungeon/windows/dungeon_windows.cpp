#include "dungeon/windows/dungeon_windows.h"

#include "dungeon/windows/frmDungeonMain.h"
#include "platform/vb/error.h"

namespace keldar {

constexpr int kObjectWasUnloaded = 364;

vb::Form* kelDungeonWindow() { return frmDungeonMain.instance(); }

namespace views {

bool kelIsDungeonWindowLoaded() { return frmDungeonMain.instance() != nullptr; }

void kelSetDungeonCaption(const std::string& caption) {
    if (frmDungeonMainForm* w = frmDungeonMain.instance()) w->setCaption(caption);
}

void kelUnloadDungeonWindow() { frmDungeonMain.Unload(); }

}  // namespace views

namespace {
// A load that fails (an unreadable maze) unloads the window again and sends the party to town.
template <class Body>
void unlessUnloadedOnLoad(Body&& body) {
    try {
        body();
    } catch (const vb::Error& e) {
        if (e.Number != kObjectWasUnloaded) throw;
    }
}
}  // namespace

void kelLoadDungeonWindow() {
    unlessUnloadedOnLoad([] { frmDungeonMain.get(); });
}
void kelShowDungeonWindow() {
    unlessUnloadedOnLoad([] { frmDungeonMain->Show(); });
}
}  // namespace keldar
