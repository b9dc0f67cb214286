#pragma once
// The character windows as the rest of the game reaches them: the character sheet's figures and
// pages, the window places kept per character, and loading and closing the game windows.
#include "characters/character_notices.h"
#include "charwindows/experience_lines.h"
#include "charwindows/objects_window.h"
#include "platform/vb/types.h"

namespace vb {
class Form;
class PictureBox;
}  // namespace vb

namespace keldar {

// Shows an information request (a kind and five arguments) on the sheet's page for that kind.
void kelcharSetInfo(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);
// Repaints the sheet's page picture: the Resistances page's when it is shown, else the Misc page's.
void kelRepaintSheetPage();
// Picture n of the sheet's pages (4: the "Area Look" list), or null while the sheet is not loaded.
vb::PictureBox* kelCharacterSheetPagePicture(vb::Integer n);
// After an equip: repaints the sheet's page 1 picture when the sheet shows tab 1.
void kelRepaintEquipmentTab();
// Gives the focus to the sheet's Misc page picture.
void kelFocusInformationTab();
// True when the sheet is loaded and its Misc request is of `kind` (a one-digit kind, told by the
// request's first character); with onMiscTab, only while the Misc page is the one shown.
bool kelSheetMiscRequestIs(char kind, bool onMiscTab);
// Repaints the sheet's Misc page picture (nothing while the sheet is not loaded).
void kelRepaintMiscPage();

// Loads the character sheet, the objects window and the message window, in this order.
void kelLoadCharacterWindows();
// Stores the window's Left, Top, Width and Height (and with saveState its state) in window place
// `slot` of the character, or of every member for -1; a minimised window's place is not stored.
void kelcharSaveWindowPos(vb::Integer character, vb::Integer slot, vb::Form& form, bool saveState);
// Stores the places of the loaded sheet, objects, message, automap and party windows into the
// shown character's window slots.
void kelcharSaveAllWindowPos();
// Saves the window places and unloads the game windows: dungeon, city (with its service windows),
// party, sheet, objects, messages, automap.
void kelUnloadGameForms();

}  // namespace keldar

// The windows' side of the sheet's notices (characters/character_notices.h).
namespace keldar::views {

void kelcharStats(vb::Integer force, vb::Integer section);
void kelRepaintCharacterSheetPage1();
void kelRepaintShownSheetPage();
void kelRedrawCharSheetPage(vb::Integer page);
void kelShowQuestLinesIfShown();
void kelCompanionBound(vb::Integer slot, vb::Integer binding);

}  // namespace keldar::views
