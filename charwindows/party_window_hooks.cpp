// The character file's calls into the character and party windows; the party window's is a
// placeholder until that window lands.
#include "charwindows/party_window_hooks.h"

#include "charwindows/frmInteract.h"

namespace keldar {

bool kelIsPartyWindowLoaded() { return false; }

void kelUpdateInteractCharacters() {
    if (frmInteractForm* f = frmInteract.instance()) f->UpdateCharData("UPDATE");
}

}  // namespace keldar
