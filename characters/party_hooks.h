#pragma once
// What the character file needs of the characters subsystem. The bodies in party_hooks.cpp are
// placeholders until that subsystem lands: it replaces them with the real procedures (and then
// removes that file).
#include "platform/vb/types.h"

namespace keldar {

// The experience the next level in the character's current guild requires, less 1. Placeholder:
// the character's stored PinExperience, unchanged.
vb::Long kelcharGetPinExp(vb::Integer piChar);

// Makes party slot piSlot the acting character and refreshes the windows that show it.
// Placeholder: sets giActiveChar and giLoopChar only.
void kelmulSwitch(vb::Integer piSlot);

}  // namespace keldar
