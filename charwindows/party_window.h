#pragma once
// The party window as the party procedures and the city reach it (without the window's header).
#include "startup/screen_state.h"

namespace keldar {

// The party window's modUpdateCharacterList and modUpdateStats (loading it when needed).
void kelPartyUpdateCharacterList();
void kelPartyUpdateStats();
// Every row black and not bold, then the row of the slot dark green and bold (none for -1).
void kelPartyHighlightRow(int slot);

// When the question dialog frmInteract is loaded, its UpdateCharData("UPDATE") refreshes its list
// of characters.
void kelUpdateInteractCharacters();

// Shows the party options window modally.
void kelShowPartyOptions();

}  // namespace keldar

// The windows' side of kelIsPartyWindowLoaded and kelShowPartyWindow (startup/screen_state.h).
namespace keldar::views {

bool kelIsPartyWindowLoaded();
void kelShowPartyWindow();

}  // namespace keldar::views
