#pragma once
#include <utility>
// The objects window frmCharStat3, and the sheet's quick slots, as the rest of the game reaches
// them. None of these brings back a window that the game has closed, except the load and the two
// that open a page.
#include "platform/vb/types.h"

namespace vb {
class Form;
}

namespace keldar {

// The objects window and the sheet's drawn pages follow a newly shown member: the companions or
// item-class page when it shows, every carried item (arranged when slot 0 has no place yet), the
// spell classes refilled with the spell box emptied, and window slot 2 recording the member.
void kelShowMemberInCharacterWindows(vb::Integer slot);
// Repaints the item frame picItemFrame of the objects window.
void kelRepaintItemFrame();
// Loads the objects window (it shows itself).
void kelLoadObjectsWindow();
// The objects window while it is loaded, else null.
vb::Form* kelObjectsWindow();
// The free-slot count in the objects window's caption.
void kelShowFreeSlots();
// Where a new item's icon may stand across the item frame (its middle), in the frame's units: from
// the first value, over a span of the second, so that the icon and its label (wider, centred under
// it) stay inside the frame.
std::pair<vb::Single, vb::Single> kelItemPlaceSpan();
// Restores the objects window when it is minimised and opens its Spells page with the spell box
// focused.
void kelShowObjectsSpellPage();
// The next item the player picks on the Items page receives the spell: type 1 identify, 2 uncurse,
// cast at the level given. Switching the shown member ends the choice.
void kelEnableItemSelection(vb::Integer selectionType, vb::Integer selectLevel);
// The Item Classes page: UpdateClassInfo and UpdateItemClasses (each only while the page shows),
// and the carried slot an entry of it stands for (0 for none, or while the window is closed).
void kelUpdateClassInfoPage(vb::Integer character);
void kelUpdateItemClassesPage();
vb::Integer kelGetItemFromClass(vb::Integer index);
// Redraws quick slot 0 to 9 of the acting character on the character sheet.
void kelcharShowBuffer(vb::Integer quickSlot);
// The Spells page's class list for the acting character: listed again as it is, or rebuilt
// after kelEmptySpellClasses (another member, changed guild levels or teaching).
void kelcharFillSpellClasses();
void kelEmptySpellClasses();
// The Companions page of the objects window: kelcharShowCompanions redraws the panel when the
// character is the shown one (re-linking a companion whose monster entry moved, blanking the
// names of free slots) and ends with kelcharShowCharry, the line that tells whom the acting
// character carries (a stored character no longer dead is dropped). Both act only while the
// window is loaded.
void kelcharShowCompanions(vb::Integer character);
void kelcharShowCharry();
// Selects page 0 Items, 1 Spells, 2 Companions or 3 Item Classes of the objects window.
void kelSelectObjectsWindowTab(vb::Integer tab);

}  // namespace keldar
