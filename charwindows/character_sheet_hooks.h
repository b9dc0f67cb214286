#pragma once
// What the character rules and the party need of the character windows (the character sheet
// frmCharStat1, the objects-and-spells window frmCharStat3 and the message window frmCharStat4).
// The bodies in character_sheet_hooks.cpp stand in until those windows land with their own
// procedures; each does nothing until then, since there is no window to draw in, unless it says
// otherwise.
#include "platform/vb/types.h"

namespace vb {
class PictureBox;
}

namespace vb {
class Form;
}

namespace keldar {

// Redraws one section of the character sheet for the shown character (force 0: only when it is
// also the acting one; -1: always): 1 caption, 4 age, 5 spell points, 7 hits, 8 attack and
// defence, 9 experience, 10 gold, 11 statistics, 12 conditions, 13 party line, 14 portrait, 50 all
// of 2 to 13.
void kelcharStats(vb::Integer force, vb::Integer section);
// Redraws quick-slot label 0 to 9 of the character sheet.
void kelcharShowBuffer(vb::Integer quickSlot);
// Writes the party window's experience line (part 9) or gold line (part 10) for the character.
void kelcharShowExpNeeded(vb::Integer character, vb::Integer part);
// Redraws the line that tells whom the shown character carries.
void kelcharShowCharry();
// Loads the character sheet, the objects-and-spells window and the message window, in this order.
void kelLoadCharacterWindows();
// The objects-and-spells window and the sheet's drawn pages follow a newly shown member: the
// companions or item-class page when it shows, every carried item (arranged when slot 0 has no
// place yet), the spell classes refilled with the spell box emptied, the sheet's page 1-4
// repainted, and window slots 0 and 2 recording the member.
void kelShowMemberInCharacterWindows(vb::Integer slot);
// Repaints the sheet's page 1 picture when page 1 shows (the acting member changed).
void kelRepaintCharacterSheetPage1();
// Repaints the item frame picItemFrame of the objects-and-spells window.
void kelRepaintItemFrame();
// Saves the places of the loaded character windows, messages, automap and party window into the
// leader's window slots.
void kelcharSaveAllWindowPos();
// Saves the window places and unloads the game windows (dungeon, city, party, character windows,
// messages, automap). Stand-in: unloads the city window, the only one of them that exists.
void kelUnloadGameForms();
// Picture n of the character sheet's pages (4: the "Area Look" list), or null while the sheet is
// not loaded. Stand-in: null.
vb::PictureBox* kelCharacterSheetPagePicture(vb::Integer n);
// Redraws the character sheet's information page when it shows (kind 2).
void kelcharShowInfo(vb::Integer kind);
// Redraws the companions of the character in the objects window.
void kelcharShowCompanions(vb::Integer character);
// The carried slot an entry of the objects window's item-class list stands for (its
// GetItemFromClass); -1 for none. Stand-in: -1.
vb::Integer kelGetItemFromClass(vb::Integer index);
// Repaints the character sheet's page picture (the Resistances page's when it is shown, else the
// Misc page's).
void kelRepaintSheetPage();
// Stores the window's Left, Top, Width and Height (and with saveState its state) in window place
// `slot` of the character, or of every member for -1; a minimised window's place is not stored.
// Stand-in: exactly that.
void kelcharSaveWindowPos(vb::Integer character, vb::Integer slot, vb::Form& form, bool saveState);
// Redraws the picture of page `page` of the character sheet's tabStatTab (1 Resistances, 2
// Character Info) when that page shows.
void kelRedrawCharSheetPage(vb::Integer page);
// The objects window frmCharStat3: ShowFreeSlots (the free-slot count), UpdateClassInfo and
// UpdateItemClasses of its Item Classes page (each only while tabItemTab shows that page), and the
// width in twips of its item frame picItemFrame. Stand-ins: nothing, and a width of 0.
void kelShowFreeSlots();
void kelUpdateClassInfoPage(vb::Integer character);
void kelUpdateItemClassesPage();
vb::Single kelItemFrameWidth();
// Refills the spell-class list of the objects window for the shown character.
void kelcharFillSpellClasses();

}  // namespace keldar
