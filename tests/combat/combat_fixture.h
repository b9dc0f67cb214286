#pragma once
// The room of tests/monsters with the combat state cleared: no chest openings, no queued actions,
// one race, no sound (sounds would draw numbers).
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "startup/game_tables.h"
#include "tests/monsters/room_fixture.h"

namespace keldar::test {

class CombatTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        giChestCountdown.ReDim(0, 4);
        for (long i = 0; i <= 4; ++i) giChestCountdown(i) = -1;
        gudtCombatActions = {};
        gudtRaces.ReDim(0, 0);
        gbNoFX = true;
    }
    // Item 1: a plain sword of store level 10 with one swing of its own.
    static void sword() {
        gudtItems.ReDim(0, 1);
        ItemRecord& s = gudtItems(1);
        s = ItemRecord{};
        s.Code = 500;
        s.Level = 10;
        s.Swings = 1;
        s.DamageFactor = 1;
        for (long t = 0; t <= 20; ++t) s.TypeFactors(t) = 1;
    }
};

}  // namespace keldar::test
