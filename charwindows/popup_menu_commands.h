#pragma once
// What the main window's item and base item menus need of the objects window frmCharStat3. The
// menus' own rules are the main window's; the bodies in popup_menu_commands.cpp stand in until
// that window lands.
#include "platform/vb/types.h"

namespace keldar {

// Draws one carried item (picture and label) of the character in the objects window; with mode 0
// only when the character is the shown one. Stand-in: nothing.
void kelcharShowItem(vb::Integer character, vb::Integer mode, vb::Integer slot);
// The objects window's ShowAllItems for the active window: redraws its 40 item slots. Stand-in:
// nothing.
void kelShowAllItems();
// The objects window's ArrangeItems for the active window: 0 general, 1 equipped, 2 unequipped,
// 3 unidentified (the base item menu's "Arrange at Bottom" and "Arrange Vertically" marks say how).
// Stand-in: nothing.
void kelArrangeItems(vb::Integer method);

}  // namespace keldar
