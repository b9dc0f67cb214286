#pragma once
// What the main window's item, base item and party menus need of the windows that show items and
// the party: the objects window frmCharStat3, the character sheet frmCharStat1 and the
// party-options window. The menus' own rules are the main window's; the bodies in
// popup_menu_commands.cpp stand in until those windows land and fill them.
#include "platform/vb/types.h"

namespace keldar {

// Draws one carried item (picture and label) of the character in the objects window; with mode 0
// only when the character is the shown one. Stand-in: nothing.
void kelcharShowItem(vb::Integer character, vb::Integer mode, vb::Integer slot);
// Shows a request on the character sheet's information pages (kind 1: an item, with its number,
// alignment and identification steps left). Stand-in: nothing.
void kelcharSetInfo(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);
// After an equip: repaints the character sheet's tab picture 1 when its tab control shows tab 1.
// Stand-in: nothing.
void kelRepaintEquipmentTab();
// Gives the focus to the character sheet's tab picture 6 (the information page). Stand-in: nothing.
void kelFocusInformationTab();
// The objects window's ShowAllItems for the active window: redraws its 40 item slots. Stand-in:
// nothing.
void kelShowAllItems();
// The objects window's ArrangeItems for the active window: 0 general, 1 equipped, 2 unequipped,
// 3 unidentified (the base item menu's "Arrange at Bottom" and "Arrange Vertically" marks say how).
// Stand-in: nothing.
void kelArrangeItems(vb::Integer method);
// Shows the party-options window modally. Stand-in: nothing.
void kelShowPartyOptions();

}  // namespace keldar
