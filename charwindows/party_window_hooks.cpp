// Placeholders for the character and party windows subsystem, which completes them.
#include "charwindows/party_window_hooks.h"

namespace keldar {

bool kelIsPartyWindowLoaded() { return false; }

void kelUpdateInteractCharacters() {}

}  // namespace keldar
