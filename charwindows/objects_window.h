#pragma once
#include <utility>
// The objects window frmCharStat3, and the sheet's quick slots, as the rest of the game reaches
// them. None of these brings back a window that the game has closed, except the load and the two
// that open a page.
#include "characters/character_notices.h"
#include "platform/vb/types.h"

namespace vb {
class Form;
}

namespace keldar {

// Repaints the item frame picItemFrame of the objects window.
void kelRepaintItemFrame();
// Loads the objects window (it shows itself).
void kelLoadObjectsWindow();
// The objects window while it is loaded, else null.
vb::Form* kelObjectsWindow();
// Where a new item's icon may stand across the item frame (its middle), in the frame's units: from
// the first value, over a span of the second, so that the icon and its label (wider, centred under
// it) stay inside the frame.
std::pair<vb::Single, vb::Single> kelItemPlaceSpan();
// Restores the objects window when it is minimised and opens its Spells page with the spell box
// focused.
void kelShowObjectsSpellPage();
// The carried slot an entry of the Item Classes page stands for (0 for none, or while the window
// is closed).
vb::Integer kelGetItemFromClass(vb::Integer index);
// Selects page 0 Items, 1 Spells, 2 Companions or 3 Item Classes of the objects window.
void kelSelectObjectsWindowTab(vb::Integer tab);

}  // namespace keldar

// The windows' side of the objects window's notices (characters/character_notices.h).
namespace keldar::views {

// Also records the member in window slot 0 (the sheet's) and slot 2.
void kelShowMemberInCharacterWindows(vb::Integer slot);
void kelShowFreeSlots();
void kelEnableItemSelection(vb::Integer selectionType, vb::Integer selectLevel);
void kelUpdateClassInfoPage(vb::Integer character);
void kelUpdateItemClassesPage();
void kelcharShowBuffer(vb::Integer quickSlot);
void kelcharFillSpellClasses();
void kelEmptySpellClasses();
// A companion whose monster entry moved is linked again, free slots' names are blanked, and a
// stored character no longer dead is dropped from the carried line.
void kelcharShowCompanions(vb::Integer character);
void kelcharShowCharry();

}  // namespace keldar::views
