// Placeholders for the characters subsystem, which completes these procedures.
#include "characters/party_hooks.h"

#include "characters/game_state.h"

namespace keldar {

void kelmulSwitch(vb::Integer piSlot) {
    giActiveChar = piSlot;
    giLoopChar = piSlot;
}

void kelmulSwitchChar(vb::Integer) {}

void kelmulLeaveParty(vb::Integer) {}

}  // namespace keldar
