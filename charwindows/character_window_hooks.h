#pragma once
// What the town's windows need of the character sheet, the objects window and the party window
// (the sheet's kelcharStats is in character_sheet_hooks.h).
// The bodies in character_window_hooks.cpp stand in until those windows land (and then this file
// goes).
#include "platform/vb/types.h"

namespace vb {
class Form;
}

namespace keldar {

// Redraws the companions of the character in the objects window. Stand-in: nothing.
void kelcharShowCompanions(vb::Integer character);
// Redraws the line that tells whom the shown character carries. Stand-in: nothing.
void kelcharShowCharry();
// Redraws one quick slot of the character sheet. Stand-in: nothing.
void kelcharShowBuffer(vb::Integer quickSlot);
// The carried slot an entry of the objects window's item-class list stands for (its
// GetItemFromClass); -1 for none. Stand-in: -1.
vb::Integer kelGetItemFromClass(vb::Integer index);
// The party window's modUpdateStats: refreshes the members' rows. Stand-in: nothing.
void kelUpdatePartyStats();
// Repaints the character sheet's page picture (the Resistances page's when it is shown, else the
// Misc page's). Stand-in: nothing.
void kelRepaintSheetPage();
// Stores the window's Left, Top, Width and Height (and with saveState its state) in window place
// `slot` of the character, or of every member for -1; a minimised window's place is not stored.
// Stand-in: exactly that.
void kelcharSaveWindowPos(vb::Integer character, vb::Integer slot, vb::Form& form, bool saveState);

}  // namespace keldar
