// The objects window's calls, stand-ins until that window lands.
#include "charwindows/objects_window_hooks.h"

namespace keldar {

void kelcharShowBuffer(vb::Integer) {}
void kelcharShowCharry() {}
void kelShowMemberInCharacterWindows(vb::Integer) {}
void kelRepaintItemFrame() {}
void kelcharShowCompanions(vb::Integer) {}
vb::Integer kelGetItemFromClass(vb::Integer) { return -1; }
void kelLoadObjectsWindow() {}
vb::Form* kelObjectsWindow() { return nullptr; }
void kelShowFreeSlots() {}
void kelUpdateClassInfoPage(vb::Integer) {}
void kelUpdateItemClassesPage() {}
vb::Single kelItemFrameWidth() { return 0; }
void kelcharFillSpellClasses() {}
void kelShowObjectsSpellPage() {}
void kelSelectObjectsWindowTab(vb::Integer) {}

}  // namespace keldar
