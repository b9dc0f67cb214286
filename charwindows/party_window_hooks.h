#pragma once
// What the character file and the party procedures need of the party window frmParty. The bodies
// for the window itself stand in until that window lands.

namespace keldar {

// True while the party window frmParty is loaded. Stand-in: false.
bool kelIsPartyWindowLoaded();
// Shows the party window (not modal). Stand-in: nothing.
void kelShowPartyWindow();
// frmParty.modUpdateCharacterList: rebuilds the rows (names, hits, status) from gudtCharacters.
// Stand-in: nothing.
void kelPartyUpdateCharacterList();
// frmParty.modUpdateStats: refreshes the hits, spell points, status and option columns. Stand-in:
// nothing.
void kelPartyUpdateStats();
// Every row black and not bold, then the row of the slot green and bold. Stand-in: nothing.
void kelPartyHighlightRow(int slot);

// When the question dialog frmInteract is loaded, its UpdateCharData("UPDATE") refreshes its list
// of characters.
void kelUpdateInteractCharacters();

}  // namespace keldar
