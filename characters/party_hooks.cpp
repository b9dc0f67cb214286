// Placeholders for the characters subsystem, which completes these procedures.
#include "characters/party_hooks.h"

#include "characters/game_state.h"
#include "startup/character_record.h"

namespace keldar {

void kelmulSwitch(vb::Integer piSlot) {
    giActiveChar = piSlot;
    giLoopChar = piSlot;
}

void kelmulSwitchChar(vb::Integer) {}

void kelmulLeaveParty(vb::Integer) {}

// The leader is the source, so the loop starts at slot 1 and a party of one is left unchanged.
void kelmulUpdatePosition() {
    const Character& leader = gudtCharacters(0);
    for (long i = 1; i <= gudtCharacters.UBound(); ++i) {
        Character& m = gudtCharacters(i);
        m.DungeonLevel = leader.DungeonLevel;
        m.X = leader.X;
        m.Y = leader.Y;
        m.Facing = leader.Facing;
        m.Area = leader.Area;
    }
}

// Only healing -1 together with 0 days has an effect: 3 hits of 20 become 20. A call with 28 days
// and healing 0 changes nothing.
void kelcharAddAge(vb::Integer, vb::Integer character, vb::Integer days, vb::Integer healing) {
    if (healing == -1 && days == 0) gudtCharacters(character).Hits = gudtCharacters(character).MaxHits;
}

void kelcharClearEffects(vb::Integer) {}

}  // namespace keldar
