#pragma once
// What the rules tell the character sheet, the objects window, the party window and the question
// dialog's list of characters when a character's aspect changes. Each call hands one notice to the
// installed windows; none of them brings back a window that the game has closed.
#include "platform/vb/types.h"

namespace keldar {

// The sections of the character sheet a redraw names. All is 2 to 13: neither the caption nor the
// portrait. Experience, Gold and All first refresh the party window's lines for the acting member.
enum class SheetSection : vb::Integer {
    Caption = 1,
    Age = 4,
    SpellPoints = 5,
    Hits = 7,
    AttackDefence = 8,
    Experience = 9,
    Gold = 10,
    Statistics = 11,
    Conditions = 12,
    PartyLine = 13,
    Portrait = 14,
    All = 50,
};
// Whether a sheet redraw waits for the shown character to be the acting one.
enum class SheetForce : vb::Integer { WhenActing = 0, Always = -1 };

// Redraws one section of the character sheet for the shown character (force 0: only when it is
// also the acting one; -1: always); section numbers as in SheetSection, and 2, 3, 6 the race,
// guild and level lines.
void kelcharStats(vb::Integer force, vb::Integer section);
inline void kelcharStats(SheetForce force, SheetSection section) {
    kelcharStats(static_cast<vb::Integer>(force), static_cast<vb::Integer>(section));
}
// Draws the sheet's page of an information request (kinds 1 to 12, arguments a to e).
void kelcharShowInfo(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);
// Redraws the picture of page `page` of the sheet (1 Resistances, 2 Character Info) when that
// page shows.
void kelRedrawCharSheetPage(vb::Integer page);
// Repaints the sheet's page 1 picture when page 1 shows (the acting member changed).
void kelRepaintCharacterSheetPage1();
// Repaints the sheet's page picture when it shows one of the pages drawn on demand (tabs 1 to 4).
void kelRepaintShownSheetPage();
// Draws the quest lines again when the sheet shows them (tab 3).
void kelShowQuestLinesIfShown();

// Draws one carried item (picture and label) of the character in the objects window; with mode 0
// only when the character is the shown one.
void kelcharShowItem(vb::Integer character, vb::Integer mode, vb::Integer slot);
// The free-slot count in the objects window's caption.
void kelShowFreeSlots();
// The Item Classes page: the character's class information and the class list (each only while
// the page shows).
void kelUpdateClassInfoPage(vb::Integer character);
void kelUpdateItemClassesPage();
// The next item the player picks on the Items page receives the spell: type 1 identify, 2 uncurse,
// cast at the level given. Switching the shown member ends the choice.
void kelEnableItemSelection(vb::Integer selectionType, vb::Integer selectLevel);
// Redraws quick slot 0 to 9 of the acting character on the character sheet.
void kelcharShowBuffer(vb::Integer quickSlot);
// The Companions page of the objects window: kelcharShowCompanions redraws the panel when the
// character is the shown one and ends with kelcharShowCharry, the line that tells whom the acting
// character carries.
void kelcharShowCompanions(vb::Integer character);
void kelcharShowCharry();
// Companion slot `slot` of the acting character was bound anew: the sheet's creature page, when it
// shows that companion, takes the new bind level (-1: it keeps the one it shows) and is redrawn.
void kelCompanionBound(vb::Integer slot, vb::Integer binding);
// The Spells page's class list for the acting character: listed again as it is, or rebuilt
// after kelEmptySpellClasses (another member, changed guild levels or teaching).
void kelcharFillSpellClasses();
void kelEmptySpellClasses();
// Section 9: the party window's experience line for the character; section 10: its gold line; any
// other section does nothing.
void kelcharShowExpNeeded(vb::Integer character, vb::Integer section);
// The sheet and the objects window follow a newly shown member (window slots 0 and 2 record it).
void kelShowMemberInCharacterWindows(vb::Integer slot);

// The party window: one row for each member, its figures, the acting row (none for -1).
void kelPartyShowRows();
void kelPartyUpdateStats();
void kelPartyHighlightRow(int slot);
// Shows the party window (not modal).
void kelShowPartyWindow();
// True while the party window is loaded.
bool kelIsPartyWindowLoaded();
// The question dialog, while it is loaded, lists the characters again.
void kelUpdateInteractCharacters();

}  // namespace keldar
