#pragma once
// A maze of 2 x 2 squares with 20 rooms, its room file, and a small monster table of two
// types: the ground the generator and the displays work on. RoomTest stands on the rules' fixture;
// a windows folder uses RoomTestOn<GameFolderTest>.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "guilds/bounty_list.h"
#include "monsters/monster_lookups.h"
#include "monsters/monster_state.h"
#include "platform/vb/vb.h"
#include "startup/globals.h"
#include "tests/monsters/monsters_fixture.h"

namespace keldar::test {

template <class Base>
class RoomTestOn : public MonstersTestOn<Base> {
    using Monsters = MonstersTestOn<Base>;

protected:
    using RoomTest = RoomTestOn;  // the derived fixtures' name for this base
    using Monsters::group;
    using Monsters::openRoomFile;
    using Monsters::setMonsters;

    static constexpr vb::Integer kRooms = 20;
    static constexpr vb::Integer kLevels = 3;  // every level is addressed with level 1's squares

    void SetUp() override {
        Monsters::SetUp();
        vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 5, 1).serial + 10.0 / 24});  // 10:00:00
        int f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA11.KEL"), vb::Mode::Random, f, kMazeRecordLength);
        vb::Put(f, 1, MazeInfo{kLevels, 2, 2});
        giMazeFile = static_cast<vb::Integer>(f);
        gudtLevelHeader = LevelHeader{2, 2, 0, kRooms, -1, 0};
        glLevelBase = 3;
        for (vb::Integer n = 1; n <= 4; ++n) setSquare(n, 0);
        for (vb::Integer a = 0; a <= kRooms; ++a) setArea(a, MazeArea{});

        openRoomFile(kLevels, kRooms, 0);

        Character& c = gudtCharacters(0);
        c.X = 1;
        c.Y = 1;
        c.Area = 18;
        c.Alignment = 0;
        for (CharCompanion& k : c.Companions) k.Monster = -1;
        giNumGuilds = 1;
        gudtGuilds.ReDim(0, 1);
        gudtBounties.ReDim(0, 0);
        gudtBounties(0).Kind = -1;  // no bounties
        makeTable();
    }
    void TearDown() override {
        kelmazCloseMazeFiles();
        vb::clock::useSystem();
        Monsters::TearDown();
    }

    // 1 Zombie and 2 Orc of type 0, 3 Rat of type 1; 0 is the table's placeholder.
    void makeTable() {
        setMonsters(4);
        giNumMonsterTypes = 2;
        gudtMonsters(0) = MonsterRecord{};
        gudtMonsters(0).Name = "Nothing";
        auto make = [](vb::Integer i, const char* name, vb::Integer type, vb::Byte power, vb::Integer level,
                       vb::Integer freq, vb::Byte size, vb::Integer hits, vb::Byte alignment, vb::Integer cls) {
            MonsterRecord& m = gudtMonsters(i);
            m = MonsterRecord{};
            m.Name = name;
            m.Code = static_cast<vb::Integer>(100 + i);
            m.MonsterType = type;
            m.PowerLevel = power;
            m.Level = level;
            m.Frequency = freq;
            m.GroupSize = size;
            m.GroupCount = 1;
            m.AverageHits = hits;
            m.Alignment = alignment;
            m.GroupCode = cls;
            m.GoldLevel = 2;
            m.Attack = static_cast<vb::Integer>(10 + i);
            m.Defence = static_cast<vb::Integer>(5 + i);
            m.Picture = static_cast<vb::Integer>(i);
            m.Stats(5) = 10;
            m.EscortType = type;
            m.EscortMode = 3;
            m.VictoryText = -1;
            for (std::size_t b = 4; b < 8; ++b) m.Reserved282.bytes[b] = 0xFF;  // no quest text, no follow-up bounty
            return &m;
        };
        MonsterRecord* zombie = make(1, "Zombie", 0, 1, 1, 10, 4, 8, 2, 1);
        zombie->GroupCount = 2;
        zombie->EscortMode = 9;  // the second group: monster 2
        zombie->ContainerChances(0) = 60;
        zombie->ContainerChances(1) = 30;
        zombie->TrapChance = 50;
        zombie->TrapMask = 1 << 3;
        zombie->Aux296 = 7;
        make(2, "Orc", 0, 2, 2, 0, 3, 12, 2, 2);
        make(3, "Rat", 1, 1, 1, 10, 6, 3, 1, 3);
        monIndexMonsterTypes();
    }

    void setSquare(vb::Integer n, vb::Long flags) {
        MazeSquare sq;
        sq.Flags = SquareFlags::toWord(flags);
        vb::Put(giMazeFile, MazeRecords::square(glLevelBase, n), sq);
    }
    void setArea(vb::Integer a, const MazeArea& area) {
        vb::Put(giMazeFile, MazeRecords::area(glLevelBase, gudtLevelHeader, a), area);
    }
    struct Room {
        RoomGroups groups;
        RoomHeader header;
    };
    Room stored(vb::Integer room) {
        Room r;
        EXPECT_TRUE(monLoadRoomGroups(room, r.groups, r.header, 1));
        return r;
    }
    void store(vb::Integer room, RoomGroups groups, RoomHeader header, vb::Integer level = 1) {
        ASSERT_TRUE(monSaveRoomGroups(room, groups, header, level));
    }
    vb::Integer counter() {
        vb::Integer v = 0;
        vb::Get(giRoomFile, 2, v);
        return v;
    }
    // Keeps the combat lines in `lines`.
    void recordCombatLines() {
        kelSetCombatMessageRecorder([this](const std::string& t, vb::Integer) { lines.push_back(t); });
    }
    // The leader's copies under these names, with these hits.
    void party(std::initializer_list<const char*> names, vb::Integer hits) {
        gudtCharacters.ReDimPreserve(static_cast<long>(names.size()) - 1);
        long i = 0;
        for (const char* n : names) {
            Character& c = gudtCharacters(i++);
            c = gudtCharacters(0);
            c.Name = n;
            c.Hits = c.MaxHits = hits;
        }
    }
    std::vector<std::string> lines;

    // The draw that makes Int(Rnd x 100) + 1 come out as k.
    static vb::Single roll(int k) { return (k - 1) / 100.0f + 0.005f; }
};

using RoomTest = RoomTestOn<FolderTest>;

}  // namespace keldar::test
