#pragma once
// What the character file needs of the character and party windows. kelIsPartyWindowLoaded is a
// placeholder until the party window lands.

namespace keldar {

// True while the party window frmParty is loaded. Placeholder: false.
bool kelIsPartyWindowLoaded();

// When the question dialog frmInteract is loaded, its UpdateCharData("UPDATE") refreshes its list
// of characters.
void kelUpdateInteractCharacters();

}  // namespace keldar
