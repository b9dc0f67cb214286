// The wall slots: which side of which square lands in which slot for each facing, the edge of the
// level, the hiding rules, and the half-view pictures the slots call for.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "dungeon/windows/maze_view.h"
#include "tests/view/view_fixture.h"

namespace keldar {
namespace {

using namespace SquareFlags;
using Slots = std::map<int, int>;

// Clears slots 0 to 25 before filling the given ones. The slots are global and outlive a test, so
// whatever is not listed must be zeroed here.
void setSlots(const Slots& filled) {
    for (int s = 0; s <= 25; ++s) giViewSlots(s) = 0;
    for (auto [slot, value] : filled) giViewSlots(slot) = static_cast<vb::Integer>(value);
}

// The slots as test::slotText writes them.
std::string text(const Slots& filled) {
    // Zero values are left out and the map runs in ascending slot order, as test::slotText does,
    // so the two strings can be compared directly.
    std::string s;
    for (auto [slot, value] : filled)
        if (value != 0) s += (s.empty() ? "" : " ") + std::to_string(slot) + "=" + std::to_string(value);
    return s.empty() ? "(none)" : s;
}

class ViewSlots : public test::ViewTest {};

// Every side of the squares around the party, alone on the level, lands in the slot of the wall
// position it has in view: found from where the side lies ahead of and beside the party.
TEST_F(ViewSlots, EverySideLandsInTheSlotOfItsPlaceInView) {
    // Wall positions as (steps ahead, steps right) of the side's middle, times 2.
    const std::map<std::pair<int, int>, int> positions = {
        {{1, -2}, 1}, {{1, 0}, 2}, {{1, 2}, 3}, {{0, -1}, 4},  {{0, 1}, 5},
        {{3, -2}, 6}, {{3, 0}, 7}, {{3, 2}, 8}, {{2, -1}, 11}, {{2, 1}, 12},
    };
    // Facing 1 looks towards growing Y and facing 2 towards growing X. The right-hand vector is
    // the ahead vector turned clockwise: for facing 2 ahead is (1, 0) and right is (0, -1).
    struct Facing {
        int number, fx, fy, rx, ry;  // ahead and right as steps in X and Y
    } facings[] = {{1, 0, 1, 1, 0}, {2, 1, 0, 0, -1}, {3, 0, -1, -1, 0}, {4, -1, 0, 0, 1}};
    // With the party at (8, 8) the squares tried run from 5 to 11, clear of the outer walls of the
    // 16 x 16 level, so the side under test is the only one that can show.
    const int px = 8, py = 8;
    for (const Facing& f : facings)
        for (int dx = -3; dx <= 3; ++dx)
            for (int dy = -3; dy <= 3; ++dy)
                for (Bit side : {RightDoor, UpperDoor}) {
                    // The side's middle relative to the party's, doubled: east sides lie half a
                    // step east of their square, north sides half a step north.
                    const int mx = 2 * dx + (side == RightDoor), my = 2 * dy + (side == UpperDoor);
                    // The two dot products turn the level offset into steps ahead and to the
                    // right, still doubled. The north side of the own square has mx 0 and my 1:
                    // facing 1 that gives (1, 0), slot 2, and facing 2 it gives (0, -1), slot 4.
                    const auto at = positions.find({mx * f.fx + my * f.fy, mx * f.rx + my * f.ry});
                    Slots expected;
                    // A slot holds 10 plus the number of the flag bit. Sides at other positions
                    // must leave all slots empty. Slots 9, 10, 15 and 16 are absent from the table
                    // because they are filled only when a hiding rule moves a value there, which
                    // takes a second wall.
                    if (at != positions.end()) expected[at->second] = 10 + side;
                    SCOPED_TRACE("facing " + std::to_string(f.number) + ", " + (side == RightDoor ? "east" : "north") +
                                 " side of (" + std::to_string(px + dx) + ", " + std::to_string(py + dy) + ")");
                    mazeimage::Level level = emptyLevel();
                    level.set(px + dx, py + dy, side);
                    install(level);
                    ASSERT_TRUE(viewrig::standParty({1, px, py, f.number}));
                    setSlots({{7, 10}, {20, 10}});  // what a drawing before left is cleared
                    kelmazFillViewSlots();
                    EXPECT_EQ(test::slotText(), text(expected));
                }
}

TEST_F(ViewSlots, BitsEdgesAndWrappedSteps) {
    struct Case {
        const char* name;
        std::function<void(mazeimage::Level&)> build;
        int x, y, facing;
        Slots expected;
        // clang-format off
    } cases[] = {
        {"open interior facing north", [](auto&) {}, 4, 4, 1, {}},
        {"a facing outside 1 to 4 fills nothing, not even the edge", [](auto&) {}, 1, 1, 0, {}},
        {"highest bit of a side wins: wall + door is a door, wall + secret door a secret door",
         [](auto& l) {
             // The bits add up, they do not replace each other. The left wall holds bits giving 10
             // and 12 and reads 12; the right wall holds 10 and 14 and reads 14.
             l.set(3, 4, RightWall), l.set(3, 4, RightDoor);
             l.set(4, 4, RightWall), l.set(4, 4, RightSDoor);
         },
         4, 4, 1, {{4, 12}, {5, 14}}},
        {"a front wall hides the square ahead; far front walls are seen past it",
         [](auto& l) {
             // Unhidden, these would be slots 2, 12, 7, 11, 6 and 8, in the order set. The front
             // wall in slot 2 clears 7, 11 and 12 and moves 6 to 9 and 8 to 10, which leaves the
             // three slots expected.
             l.set(4, 4, UpperWall);
             l.set(4, 5, RightWall), l.set(4, 5, UpperWall), l.set(3, 5, RightWall);
             l.set(3, 5, UpperDoor), l.set(5, 5, UpperWall);
         },
         4, 4, 1, {{2, 11}, {9, 13}, {10, 11}}},
        {"the edge at X = 1 facing west hides what lies beyond",
         [](auto& l) {
             // One step west from (1, 4) wraps to (8, 3). The outer east walls are taken away
             // because a wall bit there would replace the edge value 1, as the next case shows.
             // The three walls set afterwards would fill slots 7, 12 and 11, but the edge in slot
             // 2 counts as a front wall and hides them.
             for (int y = 1; y <= 8; ++y) l.set(8, y, RightWall, false);
             l.set(7, 3, RightWall), l.set(8, 3, UpperWall), l.set(8, 2, UpperWall);
         },
         1, 4, 4, {{1, 1}, {2, 1}, {3, 1}}},
        {"at X = 1 facing west the steps wrap to the row below, whose east sides are read",
         [](auto& l) { l.set(8, 3, RightDoor); }, 1, 4, 4, {{1, 10}, {2, 12}, {3, 10}}},
        {"one square short of the north edge, the edge is the front wall of the squares ahead",
         [](auto& l) {
             // Without the outer walls the edge itself shows as 1 and not as a wall's 11. From (4,
             // 7) the squares ahead are in row 8, so their north sides are slots 6, 7 and 8.
             for (int x = 1; x <= 8; ++x) l.set(x, 8, UpperWall, false);
         },
         4, 7, 1, {{6, 1}, {7, 1}, {8, 1}}},
        {"on the east edge facing north the right walls are the edge",
         [](auto& l) {
             // Slot 5 is the right side of the own square (8, 4) and slot 12 that of the square
             // ahead, (8, 5). With the wall bits gone both hold the edge value 1.
             for (int y = 1; y <= 8; ++y) l.set(8, y, RightWall, false);
         },
         8, 4, 1, {{5, 1}, {12, 1}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mazeimage::Level level = emptyLevel(8);
        c.build(level);
        install(level);
        ASSERT_TRUE(viewrig::standParty({1, c.x, c.y, c.facing}));
        kelmazFillViewSlots();
        EXPECT_EQ(test::slotText(), text(c.expected));
    }
}

// Needs no maze or surfaces, hence no fixture: the rules read and write nothing but the slots that
// each case sets.
TEST(ViewHidingRules, NearerWallsMoveOrClearFartherOnes) {
    struct Case {
        const char* name;
        Slots before, after;
        // clang-format off
    } cases[] = {
        {"1: past the own left wall", {{4, 10}, {6, 13}}, {{4, 10}, {15, 13}}},
        {"2: past the left square's front wall", {{1, 11}, {6, 13}}, {{1, 11}, {15, 13}}},
        {"3: past the own right wall", {{5, 10}, {8, 13}}, {{5, 10}, {16, 13}}},
        {"4: past the right square's front wall", {{3, 11}, {8, 13}}, {{3, 11}, {16, 13}}},
        {"5: a front wall hides the square ahead", {{2, 11}, {7, 13}, {11, 10}, {12, 10}}, {{2, 11}}},
        {"6 and 7: side walls hide the side squares' fronts", {{4, 10}, {1, 11}, {5, 10}, {3, 11}},
         {{4, 10}, {5, 10}}},
        {"8: the right wall of the square ahead", {{12, 10}, {8, 13}, {16, 11}}, {{12, 10}, {10, 13}}},
        {"9: the left wall of the square ahead", {{11, 10}, {6, 13}, {15, 11}}, {{11, 10}, {9, 13}}},
        {"10 to 12: past the own front wall", {{2, 11}, {6, 13}, {8, 12}, {15, 10}, {16, 10}},
         {{2, 11}, {9, 13}, {10, 12}}},
        {"13 and 14: side walls ahead hide 15 and 16", {{11, 10}, {12, 10}, {15, 11}, {16, 11}},
         {{11, 10}, {12, 10}}},
        {"rule 1 then 14: moved past the own wall, then hidden by the wall ahead", {{4, 10}, {6, 13}, {11, 10}},
         {{4, 10}, {11, 10}}},
        {"rule 3 then 10: moved past the own wall, then hidden by the front wall", {{5, 10}, {8, 13}, {2, 11}},
         {{5, 10}, {2, 11}}},
        {"the edge (1) counts as set", {{4, 1}, {6, 1}, {2, 1}}, {{2, 1}, {4, 1}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSlots(c.before);
        // The rules run in order and each sees what the ones before it left. With 4, 6 and 11 set,
        // rule 1 moves the value of 6 to 15 and rule 14 then clears 15. If rule 9 came first, the
        // value would move to 9 and stay visible.
        kelmazApplyHidingRules();
        EXPECT_EQ(test::slotText(), text(c.after));
    }
}

TEST(ViewHalfPictures, EachHalfFollowsItsSlotsAndTheRightHalfMirrorsTheLeft) {
    // Left slot to right slot. The front walls 2 and 7 cross the middle of the view, so both
    // halves share them and they map to themselves.
    const std::map<int, int> mirror = {{1, 3}, {2, 2}, {4, 5}, {6, 8}, {7, 7}, {9, 10}, {11, 12}, {15, 16}};
    struct Case {
        std::vector<int> filled;  // left-half numbers, all set
        int picture;
        // clang-format off
    } cases[] = {
        {{}, 0},          {{4}, 1},       {{4, 11}, 2},    {{4, 11, 7}, 3}, {{4, 15}, 4},    {{4, 15, 7}, 5},
        {{4, 7}, 6},      {{1}, 7},       {{1, 11}, 8},    {{1, 11, 7}, 9}, {{1, 15}, 10},   {{1, 15, 7}, 11},
        {{1, 7}, 12},     {{7}, 13},      {{6, 7}, 14},    {{2, 1}, 16},    {{2, 4}, 17},    {{2}, 18},
        {{2, 9}, 19},     {{11}, 20},     {{11, 9}, 21},   {{11, 7}, 22},   {{11, 9, 7}, 23}, {{6}, 25},
    };
    // clang-format on
    for (const Case& c : cases) {
        Slots left, right;
        // The left slots get 10 and the right ones 14, so equal picture numbers also show that the
        // choice depends on which slots are set and not on what they hold. A slot missing from the
        // mirror table makes at() throw, so the cases must use left-half numbers. Example: 2 and 4
        // on the left become 2 and 5 on the right, and both give 17.
        for (int s : c.filled) left[s] = 10, right[mirror.at(s)] = 14;
        SCOPED_TRACE("slots " + text(left));
        setSlots(left);
        EXPECT_EQ(kelmazHalfPicture(false), c.picture);
        setSlots(right);
        EXPECT_EQ(kelmazHalfPicture(true), c.picture);
    }
}

}  // namespace
}  // namespace keldar
