// Fear, flight and blocking between a monster group and a character.
#include <gtest/gtest.h>

#include "combat/fear_flight.h"
#include "dungeon/maze_file.h"
#include "platform/vb/vb.h"
#include "startup/globals.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

// Pits a group of monster 1 against character 0 with the same level, attack and defence, so the
// gap in hits, 50 against 20 at the start, is what moves the fear. The tests change these shared
// records in place and the changes carry over to later checks, so the order within a test matters.
class FearFlight : public test::MonstersTest {
protected:
    void SetUp() override {
        MonstersTest::SetUp();
        MonsterRecord& m = gudtMonsters(1);
        m.Level = 10;
        m.PowerLevel = 0;
        m.Attack = 40;
        m.Defence = 30;
        m.AverageHits = 20;
        m.Courage = 1;
        m.Stats(5) = 20;  // attack skill
        m.BlockKind = 1;
        giNumGuilds = 1;
        gudtGuilds.ReDim(0, 1);
        Character& c = gudtCharacters(0);
        c.Guilds(0).Level = 10;
        c.Attack = 40;
        c.Defence = 30;
        c.Hits = 50;
        c.Stats(5) = 18;
        // Monster -1 leaves each slot without a companion, so the block values start from the
        // character alone.
        for (CharCompanion& k : c.Companions) k.Monster = -1;
    }
    vb::Integer afraid(vb::Integer count, vb::Integer chest = 0) {
        return monCheckMonsterAfraid(group(1, count), RoomHeader{chest, 0, vb::Currency(0), 0, 0}, 0);
    }
    // Aims at the middle of the step for k, so that float rounding cannot tip the roll into a
    // neighbour: roll(25) is 0.245, and Int(24.5) + 1 is 25.
    static vb::Single roll(int k) { return (k - 1) / 100.0f + 0.005f; }
};

// The values 1, 0.67 and 0.5 for one, two and three monsters fit 2 / (count + 1), before rounding
// to a whole number.
TEST_F(FearFlight, Fear) {
    EXPECT_EQ(afraid(1), 1);       // 30 hits more: 1
    EXPECT_EQ(afraid(1, 2), 0);    // a chest quarters it
    EXPECT_EQ(afraid(1, 1), 0);    // a box halves it: 0.5 rounds to even
    EXPECT_EQ(afraid(3), 0);       // spread over three: 0.5
    EXPECT_EQ(afraid(2), 1);       // over two: 0.67
    gudtCharacters(0).Hits = -40;  // 60 hits fewer: -2
    EXPECT_EQ(afraid(1, 2), -2);   // a chest does not touch a negative fear
    gudtMonsters(1).Courage = 0;
    EXPECT_EQ(afraid(1), -3);
    gudtCharacters(0).Hits = 500;
    gudtMonsters(1).Courage = 2;
    EXPECT_EQ(afraid(1), 0);
    vb::ScriptRnd({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(monCheckMonsterFlee(group(1, 1), RoomHeader{}, 0), 0);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 3u);  // the fearless draw nothing
}

// The draws are for fear, wounds and block, in that order, and a roll of 100 keeps a check from
// deciding the case. Fear needs a roll below its value, which is why 1 never succeeds. The
// character stops a flight with a roll up to its block value, 66 here as in BlockValues.
TEST_F(FearFlight, FlightForFearOrWounds) {
    struct Case {
        const char* what;
        vb::Integer characterHits, groupHits;
        int fearRoll, woundRoll, blockRoll;
        vb::Integer flees;
    } cases[] = {
        {"fear 1 never beats a roll", 50, 20, 1, 100, 100, 0},
        {"fear 2 flees on a roll of 1", 80, 20, 1, 100, 100, -1},
        {"fear 2 stays on a roll of 2", 80, 20, 2, 100, 100, 0},
        {"no hits: a wound roll of 24 flees", 50, 0, 100, 24, 100, -1},
        {"no hits: 25 stays", 50, 0, 100, 25, 100, 0},
        {"rolled above the base: never for wounds", 50, 30, 100, 1, 100, 0},
        {"held back by the character's 66", 50, 0, 100, 1, 66, 0},
        {"not held back by 67", 50, 0, 100, 1, 67, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gudtCharacters(0).Hits = c.characterHits;
        MonsterGroup g = group(1, 1);
        g.Hits = c.groupHits;
        vb::ScriptRnd({roll(c.fearRoll), roll(c.woundRoll), roll(c.blockRoll)});
        EXPECT_EQ(monCheckMonsterFlee(g, RoomHeader{}, 0), c.flees);
    }
}

// Both halves use the same rolls: 1 for fear and wounds would flee, and 100 for the block holds
// nobody back. That leaves the area to decide: the monster stays in area 2, whose Lair holds its
// code, and flees from area 1.
TEST_F(FearFlight, TheLairMonsterStandsItsGround) {
    int f = vb::FreeFile();
    vb::Open(kelDataPath("KDATA11.KEL"), vb::Mode::Random, f, kMazeRecordLength);
    giMazeFile = static_cast<vb::Integer>(f);
    gudtLevelHeader = LevelHeader{1, 1, 0, 3, -1, 0};
    // Must be set before the write below, since the area's record number is worked out from this
    // base and the header.
    glLevelBase = 2;
    MazeArea lair;
    lair.Lair = gudtMonsters(1).Code;
    vb::Put(f, MazeRecords::area(glLevelBase, gudtLevelHeader, 2), lair);
    gudtCharacters(0).Area = 2;
    MonsterGroup g = group(1, 1);
    g.Hits = 0;
    vb::ScriptRnd({roll(1), roll(1), roll(100)});
    EXPECT_EQ(monCheckMonsterFlee(g, RoomHeader{}, 0), 0);
    gudtCharacters(0).Area = 1;
    vb::ScriptRnd({roll(1), roll(1), roll(100)});
    EXPECT_EQ(monCheckMonsterFlee(g, RoomHeader{}, 0), -1);
    kelmazCloseMazeFiles();
}

TEST_F(FearFlight, BlockValues) {
    EXPECT_EQ(monGetMonBlockValue(group(1, 1), 0), 34);
    EXPECT_EQ(monGetCharBlockValue(group(1, 1), 0), 66);
    // Losing its courage costs 20 points, 66 to 46, and the monster stays timid for the checks
    // that follow.
    gudtMonsters(1).Courage = 0;
    EXPECT_EQ(monGetCharBlockValue(group(1, 1), 0), 46);

    // Companions: only a living one of a monster past the table's first counts.
    gudtMonsters(3).Stats(5) = 40;
    gudtMonsters(3).BlockKind = 3;
    gudtMonsters(3).Courage = 0;
    CharCompanion& k = gudtCharacters(0).Companions(0);
    // Each pair meets one condition and fails the other: monster 0 with 10 hits, then monster 3
    // with none.
    for (auto [monster, hits] : {std::pair<vb::Integer, vb::Integer>{0, 10}, {3, 0}}) {
        k.Monster = monster;
        k.Hits = hits;
        EXPECT_EQ(monGetMonBlockValue(group(1, 1), 0), 34);
    }
    gudtMonsters(0).Stats(5) = 40;
    k.Monster = 3;
    k.Hits = 10;
    EXPECT_EQ(monGetMonBlockValue(group(1, 1), 0), 54);   // a timid companion: 36 - 20
    EXPECT_EQ(monGetCharBlockValue(group(1, 1), 0), 95);  // rank 3: 36 + 80, clamped

    gudtMonsters(1).BlockKind = 3;
    gudtCharacters(0).Stats(5) = 100;
    EXPECT_EQ(monGetMonBlockValue(group(1, 1), 0), 5);  // clamped from below
}

}  // namespace
