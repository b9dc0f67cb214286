// The dungeon window's keys driven through the game windows' key handler: which key runs which
// command, on the shipped first level and on small mazes of the test's own.
#include <gtest/gtest.h>

#include "dungeon/windows/dungeon_keys.h"
#include "shell/key_handler.h"
#include "tests/square_arrival/dungeon_commands_fixture.h"

namespace keldar::test {
namespace {

// Sends key codes to kelcharProcessKey and reads the effect on the party's facing and square, the
// messages and the dialogs shown. A level must be in place and the party on a square before a key
// is pressed, so the tests begin with that. Keys move the party relative to its facing, so walk
// first turns the leader to an absolute direction and then steps.
class DungeonKeysTest : public DungeonCommandsTest {
protected:
    bool press(vb::Integer key, vb::Integer shift = 0) { return kelcharProcessKey(key, shift); }
    // Turns right until the party faces d, then steps.
    void walk(int d) {
        // Facings are 1 north, 2 east, 3 south and 4 west, and key 39 turns one place to the
        // right, so from 4 to 2 takes two presses. Three are enough for a valid d; the bound ends
        // the loop if turning fails.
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
        if (mazeimage::sideOf(lv, at.first, at.second, d).passable()) continue;
        walk(d);
        EXPECT_EQ(Square(member(0).X, member(0).Y), at);
        break;
    }
    for (const Square& next : wayOut(lv, at)) {
        int d = 1;
        // wayOut gives squares and walk needs a direction, so each side is tried on a fresh copy,
        // as stepFrom changes x and y in place.
        for (; d <= 4; ++d) {
            int x = at.first, y = at.second;
            mazeimage::stepFrom(x, y, d);
            if (Square(x, y) == next) break;
        }
        walk(d);
        ASSERT_EQ(Square(member(0).X, member(0).Y), next);
        EXPECT_EQ(member(0).Facing, d);
        at = next;
    }
    EXPECT_EQ(member(0).Area, lv.at(at.first, at.second).Area);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(DungeonKeysTest, ShiftWithATurnStepsTooAndTheOthersFaceTheLeadersWay) {
    install(level());
    partyOf(2);
    enter(3, 2, 1, 2);  // facing east
    member(1).Facing = 2;
    // Key 37 turns left from 2 (east) to 1 (north), and Shift adds the step, which takes Y from 2
    // to 3.
    EXPECT_TRUE(press(37, 1));
    EXPECT_EQ(member(0).Facing, 1);
    EXPECT_EQ(member(0).Y, 3);
    EXPECT_EQ(member(1).Facing, 1);
    EXPECT_TRUE(press(40));
    EXPECT_EQ(member(0).Facing, 3);
    EXPECT_EQ(member(0).Y, 3) << "a plain turn does not step";
    EXPECT_EQ(member(1).Facing, 3);
}

TEST_F(DungeonKeysTest, OnlyTheDungeonsKeysAreSwallowedAndTWhilePausedIsNot) {
    install(level());
    enter(2, 2);
    gbPaused = true;
    const std::pair<vb::Integer, bool> cases[] = {{'T', false}, {'5', true}, {'0', true}, {'Q', false}, {'A', false}};
    for (const auto& [key, swallowed] : cases) {
        vb::Integer k = key, shift = 0;
        EXPECT_EQ(kelcharProcessKeyD(k, shift), swallowed) << static_cast<char>(key);
    }
}

TEST_F(DungeonKeysTest, ShiftDigitsUseTheQuickSlotsAndShiftZeroTheTenth) {
    install(level());
    enter(2, 2);
    member(0).Items(5).Item = 1;  // an item that does nothing
    const std::string nothing = "\"Ann\", the Item doesn't appear to do much of anything.";
    const std::pair<char, int> cases[] = {{'0', 9}, {'1', 0}, {'5', 4}, {'9', 8}};
    for (const auto& [key, slot] : cases) {
        SCOPED_TRACE(key);
        // One slot points to the item in place 5 and the others hold -1. Key 5 must read slot 4
        // and key 0 slot 9; a wrong slot would give no message.
        for (int q = 0; q <= 10; ++q) member(0).QuickSlots(q) = q == slot ? 5 : -1;
        messages.clear();
        EXPECT_TRUE(press(key, 1));
        EXPECT_EQ(messages, std::vector<std::string>{nothing});
        messages.clear();
        member(0).QuickSlots(slot) = -1;
        EXPECT_TRUE(press(key, 1));
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(DungeonKeysTest, AltOShowsThePartyOptionsOnlyWithoutMonsters) {
    install(level());
    enter(2, 2);
    dialogs->clear();
    // The second argument is a bit mask, 1 for Shift and 4 for Alt, so the 5 used below is both
    // together.
    EXPECT_TRUE(press('O', 4));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, "Form");
    EXPECT_EQ(dialogs->shown[0].prompt, "frmPartyOptions");
    orcs(0);
    gudtRoomHeader.ChestKind = 1;
    dialogs->clear();
    messages.clear();
    EXPECT_TRUE(press('O', 4));
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot set default options while monsters are in the area!"});
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 0);
    EXPECT_TRUE(press('O', 5));  // Shift+Alt: the chest, under attack
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
}

}  // namespace
}  // namespace keldar::test
