// Placeholders for the characters subsystem, which completes these procedures.
#include "characters/party_hooks.h"

#include "characters/game_state.h"
#include "startup/character_record.h"

namespace keldar {

vb::Long kelcharGetPinExp(vb::Integer piChar) { return gudtCharacters(piChar).PinExperience; }

void kelmulSwitch(vb::Integer piSlot) {
    giActiveChar = piSlot;
    giLoopChar = piSlot;
}

void kelmulSwitchChar(vb::Integer) {}

void kelmulLeaveParty(vb::Integer) {}

}  // namespace keldar
