#pragma once
// A game folder with a game running, a small monster table and a party of one in the dungeon; the
// messages posted are kept. The base is the rules' fixture; a windows folder names the windows' one.
#include <string>

#include "dungeon/maze_file.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "tests/support/rules/folder_test.h"
#include "tests/support/rules/in_game.h"

namespace keldar::test {

template <class Base>
class MonstersTestOn : public InGameOn<Base> {
protected:
    using MonstersTest = MonstersTestOn;  // the derived fixtures' name for this base

    void SetUp() override {
        InGameOn<Base>::SetUp();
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
    // The room file as the start-up creates it: L, each level's counter, then five records per room
    // (empty groups and header) for every level.
    static void openRoomFile(vb::Integer levels, vb::Integer rooms, vb::Integer counter) {
        int f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA10.KEL"), vb::Mode::Random, f, 34);
        vb::Put(f, 1, levels);
        for (vb::Integer l = 1; l <= levels; ++l) vb::Put(f, l + 1L, counter);
        MonsterGroup empty;
        empty.BountySerial = -1;
        long record = levels + 2;
        for (int r = 0; r < levels * rooms; ++r) {
            for (int s = 0; s < 4; ++s) vb::Put(f, record++, empty);
            vb::Put(f, record++, RoomHeader{});
        }
        giRoomFile = static_cast<vb::Integer>(f);
        giPrevLevel(0) = 1;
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

using MonstersTest = MonstersTestOn<FolderTest>;

}  // namespace keldar::test
