#pragma once
// What the main window's item and party pop-up menus do to the windows that show items and the
// party. The main window toggles the menus' own check marks; the bodies in
// popup_menu_commands.cpp stand in until the objects, bank and party windows land and fill them.
#include "platform/vb/types.h"

namespace keldar {

// An entry of frmMain.ItemMenu (0 Equip, 1 Use, 2 Drop, 3 Info, 5 Only show Picture, 6 Only Show
// Label) on the slot in the menu's Tag, in the bank window when it is active, else in the objects
// window. Stand-in: nothing.
void kelItemMenuCommand(vb::Integer index);
// Display mode 0 (picture and label), 1 (picture) or 2 (label) for all 40 slots of the active
// window's items. Stand-in: nothing.
void kelItemDisplayForAll(vb::Integer mode);
// Arranges the active window's items: 0 general, 1 equipped, 2 unequipped, 3 unidentified.
// Stand-in: nothing.
void kelArrangeItemsCommand(vb::Integer method);
// An entry of frmMain.PartyWindowMenu: 0 Switch To, 1 Options, 2 Leave. Stand-in: nothing.
void kelPartyMenuCommand(vb::Integer index);

}  // namespace keldar
