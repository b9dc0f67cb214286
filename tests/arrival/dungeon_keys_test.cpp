// The dungeon keys driven through the game windows' key handler, on the shipped first level and
// on small mazes of the test's own.
#include <gtest/gtest.h>

#include "characters/companions.h"
#include "characters/game_state.h"
#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "shell/frmTopmostInfo.h"
#include "shell/key_handler.h"
#include "spells/dungeon_keys.h"
#include "tests/arrival/arrival_fixture.h"

namespace keldar::test {
namespace {

// Puts the arrival fixture into a running, unpaused game and sends keys through kelcharProcessKey,
// so each test sees the effect on the party, the map and the room's monsters just as a key press
// would cause it.
class DungeonKeysTest : public ArrivalTest {
protected:
    void SetUp() override {
        ArrivalTest::SetUp();
        gbInGame = true;
        gbPaused = false;
        giChestCountdown.ReDim(0, 4);  // one slot per possible member, as the game sizes it
        giChestCountdown(0) = -1;
        // The combat action is a global that outlives a test, so it is cleared here to keep one
        // test's fight out of the next.
        gudtCombatActions(0) = CombatAction{};
    }
    bool press(vb::Integer key, vb::Integer shift = 0) { return kelcharProcessKey(key, shift); }
    // Turns right until the party faces d, then steps.
    void walk(int d) {
        // 39 is the right arrow and 38 the up arrow. Facing runs from 1 to 4 (1 north, 2 east), so
        // four turns are a full circle; the bound also ends the loop if the key turns nobody.
        for (int i = 0; i < 4 && member(0).Facing != d; ++i) press(39);
        press(38);
    }
};

TEST_F(DungeonKeysTest, ThePartyWalksOutOfTheStairsRoomOfTheShippedFirstLevelWithTheArrowKeys) {
    partyOf(2);
    enterShippedStairs();
    const mazeimage::Level& lv = shippedMaze.level(1);
    Square at = shippedStairs;
    // Facing a wall (if one side is closed) the party stays.
    for (int d = 1; d <= 4; ++d) {
        // Only the first closed side is tried; a square open on all four sides skips this check.
        if (mazeimage::sideOf(lv, at.first, at.second, d).passable()) continue;
        walk(d);
        EXPECT_EQ(Square(member(0).X, member(0).Y), at);
        break;
    }
    for (const Square& next : wayOut(lv, at)) {
        // wayOut gives squares, not directions, so each of the four sides is tried until one leads
        // to the next square, which is always a neighbor.
        int d = 1;
        for (; d <= 4; ++d) {
            int x = at.first, y = at.second;
            mazeimage::stepFrom(x, y, d);
            if (Square(x, y) == next) break;
        }
        walk(d);
        // An assertion that stops the test: once the party is off the path, the remaining
        // directions would be meaningless.
        ASSERT_EQ(Square(member(0).X, member(0).Y), next);
        EXPECT_EQ(member(0).Facing, d);
        at = next;
    }
    EXPECT_EQ(member(0).Area, lv.at(at.first, at.second).Area);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(DungeonKeysTest, WallsInFogAndDoorsPassedAreDrawnOnTheAutomap) {
    mazeimage::Level lv = level();
    lv.set(1, 8, SquareFlags::Fog);
    lv.set(2, 2, SquareFlags::RightDoor);
    install(lv);
    enter(1, 8);  // facing north, at the edge
    // The key counts as handled although the party cannot leave the map and stays at Y 8.
    EXPECT_TRUE(press(38));
    EXPECT_EQ(member(0).Y, 8);
    EXPECT_TRUE(has(kelmazGetAutoMapValue(1, 8), 1));
    step(2, 2);
    member(0).Facing = 2;
    press(38);
    EXPECT_EQ(member(0).X, 3);
    const vb::Long v = kelmazGetAutoMapValue(2, 2);
    EXPECT_TRUE(has(v, 2));
    EXPECT_FALSE(has(v, 0));
    // Shift+Left turns and steps north.
    press(37, 1);
    // A left turn from 2 gives 1, and the step in the same key press takes Y from 2 to 3: north is
    // the higher Y.
    EXPECT_EQ(member(0).Facing, 1);
    EXPECT_EQ(member(0).Y, 3);
}

TEST_F(DungeonKeysTest, StairsDownLeadToTheLevelBelowAndNotPastTheDeepest) {
    mazeimage::Level lv = level();
    lv.set(2, 2, SquareFlags::StairsDown);
    install(lv);
    enter(2, 2);
    EXPECT_TRUE(press('T'));
    EXPECT_EQ(member(0).DungeonLevel, 2);
    // The second T is still handled, but the level stays at 2.
    EXPECT_TRUE(press('T'));
    EXPECT_EQ(member(0).DungeonLevel, 2);
    gbPaused = true;
    vb::Integer key = 'T', shift = 0;
    // While the game is paused the handler refuses T but still takes 5.
    EXPECT_FALSE(kelcharProcessKeyD(key, shift));
    key = '5';
    EXPECT_TRUE(kelcharProcessKeyD(key, shift));
}

TEST_F(DungeonKeysTest, JoinTakesAsManyOfTheOfferAsThereAreFreeSlots) {
    install(level());
    enter(2, 2);
    // A Monster of -1 marks a free slot, so two of the four are free.
    for (int s = 0; s <= 3; ++s) member(0).Companions(s).Monster = s < 2 ? 0 : -1;
    MonsterGroup& g = gudtRoomGroups(0);
    g.MonsterIndex = 0;
    g.Count = 3;
    g.Joiners = 3;
    g.Hits = g.MaxHits = 5;
    gudtRoomGroups(0).Hostile = 0;
    combat.clear();
    EXPECT_TRUE(press('J'));
    // Two of the three fill the free slots, leaving a Count of 1. Joiners drops to 0, not 1: the
    // rest of the offer lapses.
    EXPECT_EQ(g.Count, 1);
    EXPECT_EQ(g.Joiners, 0);
    EXPECT_EQ(kelcharFreeCompanionSlots(0), 0);
    ASSERT_FALSE(combat.empty());
    EXPECT_EQ(combat.front().substr(0, 2), "2 ");
    EXPECT_NE(combat.front().find(" have joined your company."), std::string::npos);
}

TEST_F(DungeonKeysTest, FightAtPeacefulMonstersWithdrawsTheOfferAndStartsARoundAtOnce) {
    install(level());
    enter(2, 2);
    MonsterGroup& g = gudtRoomGroups(0);
    g.MonsterIndex = 0;
    g.Count = 1;
    g.Joiners = 1;
    g.Hits = g.MaxHits = 5;
    g.Hostile = 0;
    timer.clear();
    EXPECT_TRUE(press('F'));
    EXPECT_EQ(g.Hostile, 1);
    EXPECT_EQ(g.Joiners, 0);
    // The timer has to be stopped and started again, not merely left running.
    EXPECT_NE(timer.find("off on "), std::string::npos) << timer;
    EXPECT_EQ(errorLog(), "");
}

TEST(ChestRounds, FollowTheThievingChance) {
    // The rounds fall as the chance rises, from 10 at both 5 and 11 down to 2 at 98.
    const std::pair<vb::Single, vb::Integer> cases[] = {{5, 10}, {11, 10}, {20, 5}, {50, 3}, {98, 2}};
    for (const auto& [chance, rounds] : cases) EXPECT_EQ(kelcharChestRounds(chance), rounds) << chance;
}

}  // namespace
}  // namespace keldar::test
