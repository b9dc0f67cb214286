#pragma once
// The party window and the question dialog's list of characters, the windows' side of their
// notices (characters/character_notices.h), and the party options window.
#include "characters/character_notices.h"

namespace keldar {

// Shows the party options window modally.
void kelShowPartyOptions();

}  // namespace keldar

namespace keldar::views {

bool kelIsPartyWindowLoaded();
void kelShowPartyWindow();
// The party window's rows for each member and its modUpdateStats (nothing while it is closed).
void kelPartyShowRows();
void kelPartyUpdateStats();
// Every row black and not bold, then the row of the slot dark green and bold (none for -1).
void kelPartyHighlightRow(int slot);
// When the question dialog frmInteract is loaded, its UpdateCharData("UPDATE") refreshes its list
// of characters.
void kelUpdateInteractCharacters();

}  // namespace keldar::views
