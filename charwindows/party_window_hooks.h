#pragma once
// What the character file needs of the character and party windows. The bodies in
// party_window_hooks.cpp are placeholders until that subsystem lands and completes them.

namespace keldar {

// True while the party window frmParty is loaded. Placeholder: false.
bool kelIsPartyWindowLoaded();

// When the question dialog frmInteract is loaded, its UpdateCharData("UPDATE") refreshes its list
// of characters. Placeholder: does nothing.
void kelUpdateInteractCharacters();

}  // namespace keldar
