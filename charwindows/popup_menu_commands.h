#pragma once
// What the main window's item and base item menus need of the objects window frmCharStat3 (the
// bodies are in frmCharStat3.cpp). The menus' own rules are the main window's.
#include "characters/character_notices.h"
#include "platform/vb/types.h"

namespace keldar {

// The objects window's ShowAllItems for the active window: redraws its 40 item slots.
void kelShowAllItems();
// The objects window's ArrangeItems for the active window: 0 general, 1 equipped, 2 unequipped,
// 3 unidentified (the base item menu's "Arrange at Bottom" and "Arrange Vertically" marks say how).
void kelArrangeItems(vb::Integer method);

}  // namespace keldar

// The windows' side of kelcharShowItem (characters/character_notices.h).
namespace keldar::views {

void kelcharShowItem(vb::Integer character, vb::Integer mode, vb::Integer slot);

}  // namespace keldar::views
