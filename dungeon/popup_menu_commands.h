#pragma once
// What the main window's combat-list and automap pop-up menus do to the dungeon's windows. The
// main window toggles the combat menu's check marks itself; the bodies in popup_menu_commands.cpp
// stand in until the dungeon and automap windows land and fill them.
#include "platform/vb/types.h"

namespace keldar {

// "&Clear Window": empties the dungeon window's combat list. Stand-in: nothing.
void kelClearCombatList();
// An entry of frmMain.AutomapWindowMenu: 0 Refresh Level, 1 Annotate Square, 2 Read Annotation,
// 3 Edit Annotation, 4 Delete Annotation. Stand-in: nothing.
void kelAutomapMenuCommand(vb::Integer index);

}  // namespace keldar
