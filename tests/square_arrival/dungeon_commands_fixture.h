#pragma once
// A party on a small maze of the test's own, in the game, with the fight state sized for it.
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "monsters/room_groups.h"
#include "spells/dungeon_commands.h"
#include "startup/screen_state.h"
#include "tests/square_arrival/arrival_fixture.h"

namespace keldar::test {

class DungeonCommandsTest : public ArrivalTest {
protected:
    void SetUp() override {
        ArrivalTest::SetUp();
        gbInGame = true;
        gbPaused = false;
        giChestCountdown.ReDim(0, 4);  // one slot per possible member, as the game sizes it
        giChestCountdown(0) = -1;
        gudtCombatActions(0) = CombatAction{};
    }
    // A step forward as the up arrow takes it.
    void forward() {
        if (kelDungeonReadyToMove() && kelDungeonStep()) kelDungeonFaceWithLeader();
    }
    // Group slot g holds `count` Orcs of 5 hits; the encounter is hostile or peaceful.
    MonsterGroup& orcs(vb::Integer g, vb::Integer count = 1, vb::Integer hostile = 0) {
        gudtMonsters(0).Name = "Orc";
        MonsterGroup& grp = gudtRoomGroups(g);
        grp = MonsterGroup{};
        grp.MonsterIndex = grp.ShownIndex = 0;
        grp.Count = count;
        grp.Hits = grp.MaxHits = 5;
        grp.BountySerial = -1;
        gudtRoomGroups(0).Hostile = hostile;
        return grp;
    }
};

}  // namespace keldar::test
