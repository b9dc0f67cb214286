// The character file's and the party's calls into the party window; the window's own are
// stand-ins until that window lands.
#include "charwindows/party_window_hooks.h"

#include "charwindows/frmInteract.h"

namespace keldar {

bool kelIsPartyWindowLoaded() { return false; }
void kelShowPartyWindow() {}
void kelPartyUpdateCharacterList() {}
void kelPartyUpdateStats() {}
void kelPartyHighlightRow(int) {}

void kelUpdateInteractCharacters() {
    if (frmInteractForm* f = frmInteract.instance()) f->UpdateCharData("UPDATE");
}

}  // namespace keldar
