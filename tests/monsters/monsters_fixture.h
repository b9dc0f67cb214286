#pragma once
// A game folder with a small monster table and a party of one in the dungeon.
#include "monsters/room_groups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "tests/support/in_game.h"

namespace keldar::test {

class MonstersTest : public InGameTest {
protected:
    void SetUp() override {
        InGameTest::SetUp();
        setMonsters(6);
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0).Name = "Ann";
        gudtCharacters(0).DungeonLevel = 1;
        gudtRoomGroups = RoomGroups{};
    }
    // Monsters 0..n-1: "Monster<i>", codes 100 + i, level 5, group size 5, one type each.
    void setMonsters(int n) {
        giNumMonsters = static_cast<vb::Integer>(n);
        gudtMonsters.ReDim(0, n);
        for (int m = 0; m < n; ++m) {
            MonsterRecord& r = gudtMonsters(m);
            r.Name = "Monster" + std::to_string(m);
            r.Code = static_cast<vb::Integer>(100 + m);
            r.Level = 5;
            r.GroupSize = 5;
            r.MonsterType = static_cast<vb::Integer>(m);
        }
    }
    static MonsterGroup group(vb::Integer monster, vb::Integer count) {
        MonsterGroup g;
        g.MonsterIndex = monster;
        g.ShownIndex = monster;
        g.Count = count;
        g.BountySerial = -1;
        return g;
    }
};

}  // namespace keldar::test
