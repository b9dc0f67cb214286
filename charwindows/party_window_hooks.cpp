// Placeholders for the character and party windows subsystem, which completes them.
#include "charwindows/party_window_hooks.h"

#include "charwindows/frmInteract.h"

namespace keldar {

bool kelIsPartyWindowLoaded() { return false; }

void kelUpdateInteractCharacters() {
    if (frmInteractForm* f = frmInteract.instance()) f->UpdateCharData("UPDATE");
}

}  // namespace keldar
