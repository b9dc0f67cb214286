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


// Copies the leader's level, square, facing and area to every other member and to their roster
// entries. Placeholder: the members only.
void kelmulUpdatePosition();
// Ages a character by the days, or with healing -1 and no days heals it by rest and ages it by the
// healing time; days passing for the leader also pass for the world. Placeholder: the hits are
// raised to the maximum, nobody ages and no time passes.
void kelcharAddAge(vb::Integer show, vb::Integer character, vb::Integer days, vb::Integer healing);
// Clears the timed conditions, effect counters and spell effects. Placeholder: nothing.
void kelcharClearEffects(vb::Integer character);
}  // namespace keldar
