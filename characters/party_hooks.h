#pragma once
// What the character file and the main window's party menu need of the characters subsystem. The
// bodies in party_hooks.cpp are placeholders until that subsystem lands: it replaces them with the
// real procedures (and then removes that file).
#include "platform/vb/types.h"

namespace keldar {

// Makes party slot piSlot the acting character and refreshes the windows that show it.
// Placeholder: sets giActiveChar and giLoopChar only.
void kelmulSwitch(vb::Integer piSlot);

// Makes the party slot both the shown and the acting character and redraws the character windows.
// Placeholder: nothing.
void kelmulSwitchChar(vb::Integer piSlot);
// Asks the member whether it leaves the party and, on Yes, lets it go. Placeholder: nothing.
void kelmulLeaveParty(vb::Integer piSlot);

}  // namespace keldar
