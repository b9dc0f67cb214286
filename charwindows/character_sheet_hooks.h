#pragma once
// What the character rules and the party need of the character windows (the character sheet
// frmCharStat1, the objects-and-spells window frmCharStat3 and the message window frmCharStat4).
// The bodies in character_sheet_hooks.cpp stand in until those windows land with their own
// procedures; each does nothing until then, since there is no window to draw in.
#include "platform/vb/types.h"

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
// messages, automap).
void kelUnloadGameForms();

}  // namespace keldar
