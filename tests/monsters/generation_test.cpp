// Filling rooms with monsters and deciding when they come back.
#include "monsters/group_generation.h"

#include "tests/monsters/room_fixture.h"

using namespace keldar;

namespace {

class Generation : public test::RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        MazeArea a;
        a.TypeMask = 1;  // type 0: zombies and orcs
        setArea(18, a);
    }
    // The draws of a zombie room: type roll, spread, type, monster, chest (a Chest), trap roll and
    // kind 3, seal, group count; then per group its size, two gold draws and the small-gold draw,
    // the two hit draws and the naming roll.
    static std::vector<vb::Single> zombieRoom(vb::Single seal = roll(51)) {
        return {roll(51), roll(91), 0.5f,  0.5f,     0.2f, roll(11), 0.17f, seal, roll(91), 0.5f,  0.5f,    0.5f,
                0.5f,     0.75f,    0.75f, roll(91), 0.0f, 0.5f,     0.5f,  0.5f, 0.5f,     0.25f, roll(91)};
    }
};

TEST_F(Generation, FillsTheRoomWithItsGroupsChestAndGold) {
    vb::ScriptRnd(zombieRoom());
    ASSERT_TRUE(monGenerateGroups(18));
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    Room r = stored(18);
    const MonsterGroup& z = r.groups(0);
    EXPECT_EQ(z.MonsterIndex, 1);
    EXPECT_EQ(z.ShownIndex, 1);
    EXPECT_EQ(z.Count, 3);
    EXPECT_EQ(z.Hits, 10);  // 8 + 2
    EXPECT_EQ(z.MaxHits, 10);
    EXPECT_EQ(z.Hostile, 1);  // evil
    EXPECT_EQ(z.Attack, 11);
    EXPECT_EQ(z.Defence, 6);
    EXPECT_EQ(z.TalkMark, 7);
    EXPECT_EQ(z.Joiners, 0);
    EXPECT_FLOAT_EQ(z.CreatedAt, 36000);
    const MonsterGroup& o = r.groups(1);
    EXPECT_EQ(o.MonsterIndex, 2);  // the zombie's companion rule names monster 2
    EXPECT_EQ(o.Count, 3);
    EXPECT_EQ(o.Hits, 10);  // 12 - 2
    EXPECT_EQ(o.Hostile, 0);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(r.groups(s).BountySerial, -1);
    EXPECT_EQ(r.groups(2).Count, 0);
    EXPECT_EQ(r.header.ChestKind, 2);
    EXPECT_EQ(r.header.ChestMonster, 1);
    EXPECT_EQ(r.header.TrapKind, 3);
    EXPECT_EQ(r.header.Sealed, 0);
    // Two groups of 3, each Ln(4)^2 / 2 x 252, times 6 monsters / 2.
    EXPECT_EQ(r.header.Gold, vb::Currency::fromDouble(1452.8898));
    EXPECT_EQ(counter(), 1);  // the room was empty
}

TEST_F(Generation, ASealTimesTheGoldByOneAndAHalf) {
    gudtMonsters(1).GoldBonusChance = 60;
    vb::ScriptRnd(zombieRoom(roll(60)));
    ASSERT_TRUE(monGenerateGroups(18));
    Room r = stored(18);
    EXPECT_EQ(r.header.Sealed, 1);
    EXPECT_EQ(r.header.Gold, vb::Currency::fromDouble(1452.8898 * 1.5));
}

TEST_F(Generation, RoomsWhereNothingIsGeneratedAreLeftAsTheyWere) {
    RoomGroups before;
    before(0) = group(3, 2);
    RoomHeader header{1, 3, vb::Currency(40), 0, 0};
    struct Case {
        const char* what;
        MazeArea area;
        vb::Long square;
    } cases[] = {
        {"no type, lair or class", MazeArea{}, 0},
        {"rock", MazeArea{1, 0, 0, 0, 0, 0, 0, 0, 0}, SquareFlags::bit(SquareFlags::Rock)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store(18, before, header);
        setArea(18, c.area);
        setSquare(1, c.square);
        vb::ScriptRnd({});
        EXPECT_TRUE(monGenerateGroups(18));
        Room r = stored(18);
        EXPECT_EQ(r.groups, before);
        EXPECT_EQ(r.header, header);
        EXPECT_EQ(counter(), 0);
    }
}

TEST_F(Generation, WithoutTreasureTheHeaderStaysAsLoaded) {
    RoomHeader header{1, 3, vb::Currency(40), 5, 1};
    store(18, RoomGroups{}, header);
    GenerateRequest req;
    req.monster = 3;
    req.noTreasure = true;
    ASSERT_TRUE(monGenerateGroups(18, req));
    Room r = stored(18);
    EXPECT_EQ(r.groups(0).MonsterIndex, 3);
    EXPECT_EQ(r.header, header);
}

TEST_F(Generation, TheLairMonsterComesOnlyByItsOwnRoll) {
    MazeArea a;
    a.TypeMask = 1;
    a.Lair = gudtMonsters(3).Code;  // the rat, of another type
    a.LairChance = 3;               // 0 %
    setArea(18, a);
    for (vb::Single draw : {0.0f, 0.001f}) {
        SCOPED_TRACE(draw);
        vb::ScriptRnd({draw});
        ASSERT_TRUE(monGenerateGroups(18));
        EXPECT_EQ(stored(18).groups(0).MonsterIndex, draw == 0 ? 3 : 1);
    }
}

TEST_F(Generation, BeginnerRoomsRefuseStrongMonsters) {
    gudtMonsters(1).Level = 3;
    gudtMonsters(1).GroupCount = 1;
    gudtMonsters(2).Frequency = 10;
    gudtMonsters(2).PowerLevel = 1;
    gudtMonsters(2).Level = 1;
    MazeArea a;
    a.TypeMask = 1;
    setArea(5, a);
    // Type roll, spread, type, then the monster roll: 0.2 picks the zombie, 0.7 the orc.
    const std::vector<vb::Single> zombieFirst = {roll(51), roll(91), 0.5f, 0.2f, roll(51), roll(91), 0.5f, 0.7f};
    for (vb::Integer room : {5, 18}) {
        SCOPED_TRACE(room);
        setArea(room, a);
        vb::ScriptRnd(zombieFirst);
        ASSERT_TRUE(monGenerateGroups(room));
        EXPECT_EQ(stored(room).groups(0).MonsterIndex, room == 5 ? 2 : 1);
    }
}

TEST_F(Generation, ASpecialClassRoomDrawsNoRareMonster) {
    // The orc joins the zombie's class at the zombie's power; rare, it comes only as a guardian.
    gudtMonsters(1).GroupCount = 1;
    MonsterRecord& orc = gudtMonsters(2);
    orc.GroupCode = 1;
    orc.PowerLevel = 1;
    orc.Frequency = 10;
    MazeArea a;
    a.SpecialClass = 1;
    setArea(18, a);
    GenerateRequest req;
    req.noTreasure = true;
    for (vb::Integer isRare : {0, 1}) {
        SCOPED_TRACE(isRare);
        orc.Aux224 = isRare;
        // Special-class roll, spread, the monster roll (0.75: the orc's half when it counts),
        // group count, size, two hit draws, naming.
        vb::ScriptRnd({0.0f, roll(91), 0.75f, 0.99f, 0.5f, 0.5f, 0.5f, roll(1)});
        ASSERT_TRUE(monGenerateGroups(18, req));
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        EXPECT_EQ(stored(18).groups(0).MonsterIndex, isRare ? 1 : 2);
    }
}

TEST_F(Generation, ARoomNoMonsterFitsGivesUpWithoutAMessage) {
    gudtMonsters(1).Aux224 = 1;  // rare: only a guardian
    gudtMonsters(3).Aux224 = 1;
    // Just before midnight the time of day wraps; the generation still ends.
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 5, 1).serial + (86400 - 1) / 86400.0});
    EXPECT_FALSE(monGenerateGroups(18));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gbGeneratingMonsters);
    EXPECT_EQ(stored(18).groups(0).MonsterIndex, 0);
}

TEST_F(Generation, APowerZeroMonsterTakenForAnotherStillFillsTheRoom) {
    // The zombie and the orc share a class, so a poor identification shows one as the other.
    MonsterRecord& zombie = gudtMonsters(1);
    zombie.PowerLevel = 0;
    zombie.GroupCount = 1;
    gudtMonsters(2).GroupCode = 1;
    GenerateRequest req;
    req.monster = 1;
    req.noTreasure = true;
    int misread = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        vb::Randomize(seed);
        ASSERT_TRUE(monGenerateGroups(18, req));
        if (stored(18).groups(0).ShownIndex != 1) ++misread;
    }
    EXPECT_GT(misread, 0);  // the spread was drawn
    EXPECT_TRUE(messages.empty());
}

TEST_F(Generation, NeutralMonstersAreHostileFromARollOfForty) {
    for (int hostileFrom : {39, 40}) {
        SCOPED_TRACE(hostileFrom);
        GenerateRequest req;
        req.monster = 3;  // the rat
        req.noTreasure = true;
        // Group count roll, hostility roll (0-99), size, hits, hits, naming.
        vb::ScriptRnd({0.99f, hostileFrom / 100.0f + 0.005f, 0.0f, 0.0f, 0.0f, roll(1)});
        ASSERT_TRUE(monGenerateGroups(18, req));
        EXPECT_EQ(stored(18).groups(0).Hostile, hostileFrom >= 40 ? 1 : 0);
    }
}

TEST_F(Generation, RegenerationTimes) {
    struct Case {
        vb::Integer level, regenMinutes, rooms, counter;
        bool holding;
        double dueAfter;  // seconds
    } cases[] = {
        {2, 0, 20, 10, true, 5060},
        {2, 0, 20, 10, false, 2530},
        {3, 1, 20, 0, false, 230},
        {1, 1, 40, 0, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " minutes " << c.regenMinutes);
        gudtLevelHeader.HighestArea = c.rooms;
        gudtCharacters(0).DungeonLevel = c.level;
        gudtCharacters(giActiveChar).DungeonLevel = c.level;
        vb::Put(giRoomFile, vb::Long{c.level} + 1, c.counter);
        MazeArea a;
        a.RegenMinutes = c.regenMinutes;
        setArea(3, a);
        for (double elapsed : {c.dueAfter - 1, c.dueAfter + 1}) {
            RoomGroups g;
            g(0) = group(1, c.holding ? 2 : 0);
            g(0).CreatedAt = static_cast<vb::Single>(36000 - elapsed);
            store(3, g, RoomHeader{}, c.level);
            EXPECT_EQ(monCheckGroupRegen(3, c.level), elapsed > c.dueAfter) << elapsed;
        }
    }
    gudtCharacters(0).DungeonLevel = 1;
    RoomGroups never;
    never(0) = group(1, 2);
    store(3, never, RoomHeader{});
    EXPECT_TRUE(monCheckGroupRegen(3));   // never created
    EXPECT_FALSE(monCheckGroupRegen(0));  // a corridor
}

}  // namespace
