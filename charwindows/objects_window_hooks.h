#pragma once
// What the character sheet, the party and the game's start need of the objects window
// frmCharStat3 (items, spells, companions, quick slots). The bodies in objects_window_hooks.cpp
// stand in until that window lands with its own procedures; each does nothing until then, since
// there is no window to draw in, unless it says otherwise.
#include "platform/vb/types.h"

namespace vb {
class Form;
}

namespace keldar {

// Redraws quick-slot label 0 to 9 of the character sheet.
void kelcharShowBuffer(vb::Integer quickSlot);
// Redraws the line that tells whom the shown character carries.
void kelcharShowCharry();
// The objects window and the sheet's drawn pages follow a newly shown member: the companions or
// item-class page when it shows, every carried item (arranged when slot 0 has no place yet), the
// spell classes refilled with the spell box emptied, and window slot 2 recording the member.
void kelShowMemberInCharacterWindows(vb::Integer slot);
// Repaints the item frame picItemFrame of the objects window.
void kelRepaintItemFrame();
// Redraws the companions of the character in the objects window.
void kelcharShowCompanions(vb::Integer character);
// The carried slot an entry of the objects window's item-class list stands for (its
// GetItemFromClass); -1 for none. Stand-in: -1.
vb::Integer kelGetItemFromClass(vb::Integer index);
// Loads the objects window (it shows itself). Stand-in: nothing.
void kelLoadObjectsWindow();
// The objects window while it is loaded, else null. Stand-in: null.
vb::Form* kelObjectsWindow();
// The objects window frmCharStat3: ShowFreeSlots (the free-slot count), UpdateClassInfo and
// UpdateItemClasses of its Item Classes page (each only while tabItemTab shows that page), and the
// width in twips of its item frame picItemFrame. Stand-ins: nothing, and a width of 0.
void kelShowFreeSlots();
void kelUpdateClassInfoPage(vb::Integer character);
void kelUpdateItemClassesPage();
vb::Single kelItemFrameWidth();
// Restores the objects window when it is minimised and opens its Spells page with the spell box
// focused (its UpdateCharData("SPELL")). Stand-in: nothing.
void kelShowObjectsSpellPage();
// Selects page 0 Items, 1 Spells, 2 Companions or 3 Item Classes of the objects window's
// tabItemTab. Stand-in: nothing.
void kelSelectObjectsWindowTab(vb::Integer tab);
// Refills the spell-class list of the objects window for the shown character.
void kelcharFillSpellClasses();

}  // namespace keldar
