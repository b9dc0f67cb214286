// The maze check refuses each kind of fault, naming the level, the square and the rule.
#include <gtest/gtest.h>

#include <functional>

#include "tests/maze/maze_fixtures.h"
#include "tests/support/rules/folder_test.h"
#include "tools/mazebuild/maze_check.h"

namespace keldar {
namespace {

using namespace mazetools;
using namespace SquareFlags;
using test::validMaze;
using test::wallIn;

// Comparing this text with "" checks that there are no problems and, when there are some, prints
// them in the failure.
std::string listed(const std::vector<Problem>& ps) {
    std::string s;
    for (const Problem& p : ps) s += describe(p) + "\n";
    return s;
}

// Three levels give the cases below a middle level with stairs both ways, and room for chutes and
// teleporters that pass over a level.
TEST(MazeCheck, AcceptsTheFixture) { EXPECT_EQ(listed(checkMaze(validMaze(3))), ""); }

// One fault: the change that makes it, and the rule and place the check must name. An x and y of 0
// stand for the level as a whole, and level 0 for the whole maze.
struct Case {
    const char* name;
    std::function<void(Maze&)> change;
    const char* rule;
    int level, x, y;
};

// A pocket of two squares on level 1 that only a teleporter leads into.
void pocket(Maze& m) {
    // Walling in (26, 25) also sets the right side of (25, 25), the side the two squares share, so
    // that side can be opened only after both calls.
    Level& l = m.level(1);
    wallIn(l, 25, 25);
    wallIn(l, 26, 25);
    l.set(25, 25, RightWall, false);
}

const Case kCases[] = {
    {"a level of another size",
     [](Maze& m) {
         // The stairs up at (5, 5) still meet level 1's stairs down. Other problems may follow
         // from the swap, which the test allows.
         Level l = Level::blank(28, 28, 18);
         l.set(5, 5, StairsUp);
         m.level(2) = l;
     },
     "size", 2, 0, 0},
    {"another highest area",
     [](Maze& m) {
         // List and header change together so that they agree with each other; what is wrong is
         // that the highest area, 19, differs from the other levels' 18.
         m.level(2).areas.resize(20);
         m.level(2).header.HighestArea = 19;
     },
     "areas", 2, 0, 0},
    {"too few areas",
     [](Maze& m) {
         // The levels are changed alike and the squares put in area 0, so that neither a
         // difference between levels nor a square past area 10 can be the cause.
         for (Level& l : m.levels) {
             l.areas.resize(11);
             l.header.HighestArea = 10;
             for (MazeSquare& s : l.squares) s.Area = 0;
         }
     },
     "areas", 1, 0, 0},
    {"a square outside the areas", [](Maze& m) { m.level(1).at(3, 4).Area = 19; }, "areas", 1, 3, 4},
    {"more levels than the automap holds", [](Maze& m) { m = validMaze(37); }, "level count", 0, 0, 0},
    {"an outer side without its wall", [](Maze& m) { m.level(1).set(30, 7, RightWall, false); }, "sides", 1, 30, 7},
    {"a door on the outer north side", [](Maze& m) { m.level(2).set(9, 30, UpperDoor); }, "outer door", 2, 9, 30},
    {"a wall and a door on one side",
     [](Maze& m) {
         // Setting a flag keeps those already there, so the side ends up with both. A wall with a
         // secret door is an ordinary side; a wall with a plain door is not.
         m.level(1).set(3, 3, RightWall);
         m.level(1).set(3, 3, RightDoor);
     },
     "door combination", 1, 3, 3},
    {"a door and a secret door on one side",
     [](Maze& m) {
         m.level(1).set(3, 3, UpperDoor);
         m.level(1).set(3, 3, UpperSDoor);
     },
     "door combination", 1, 3, 3},
    {"an unused flag bit", [](Maze& m) { m.level(1).at(8, 8).Flags = toWord(1 << 27); }, "flags", 1, 8, 8},
    {"two facing marks",
     [](Maze& m) {
         m.level(1).set(8, 8, FaceNorth);
         m.level(1).set(8, 8, FaceWest);
     },
     "flags", 1, 8, 8},
    {"an item shipped in the maze",
     [](Maze& m) {
         m.level(1).at(8, 8).Kind = SquareKind::Item;
         m.level(1).at(8, 8).Value = 5;
     },
     "kinds", 1, 8, 8},
    {"content kind 7", [](Maze& m) { m.level(2).at(8, 8).Kind = 7; }, "kinds", 2, 8, 8},
    {"no stairs at the entrance", [](Maze& m) { m.level(1).set(17, 19, StairsUp, false); }, "entrance", 1, 17, 19},
    {"a pit at the entrance", [](Maze& m) { m.level(1).set(17, 19, Pit); }, "entrance", 1, 17, 19},
    {"a rotator at the entrance", [](Maze& m) { m.level(1).set(17, 19, Rotator); }, "entrance", 1, 17, 19},
    {"stairs up and down on one square", [](Maze& m) { m.level(2).set(5, 5, StairsDown); }, "stairs", 2, 5, 5},
    {"stairs on a chute",
     [](Maze& m) {
         // The chute has a proper record and drops to level 2, so its one fault is sharing the
         // square with the stairs down.
         m.level(1).set(5, 5, Chute);
         m.level(1).chutes.push_back({5, 5, 1});
     },
     "stairs", 1, 5, 5},
    {"stairs down on the last level", [](Maze& m) { m.level(3).set(9, 9, StairsDown); }, "stairs down", 3, 9, 9},
    {"stairs down into rock",
     [](Maze& m) {
         // Stairs lead to the same x and y on the next level. The rock there is walled off to
         // satisfy the rock rule, and the problem is named where the stairs are, not where they
         // lead.
         m.level(1).set(9, 9, StairsDown);
         m.level(2).set(9, 9, Rock);
         wallIn(m.level(2), 9, 9);
     },
     "stairs down", 1, 9, 9},
    {"stairs up into rock",
     [](Maze& m) {
         m.level(2).set(12, 12, StairsUp);
         m.level(1).set(12, 12, Rock);
         wallIn(m.level(1), 12, 12);
     },
     "stairs up", 2, 12, 12},
    {"rock open to its neighbours", [](Maze& m) { m.level(1).set(20, 20, Rock); }, "rock", 1, 20, 20},
    {"a teleporter without a record", [](Maze& m) { m.level(1).set(3, 8, Teleporter); }, "teleporter", 1, 3, 8},
    {"a teleporter into rock",
     [](Maze& m) {
         // A record holds from x and y, to x and y, and the target level, with 0 for the same
         // level.
         m.level(1).set(3, 8, Teleporter);
         m.level(1).teleporters.push_back({3, 8, 20, 20, 0});
         m.level(1).set(20, 20, Rock);
         wallIn(m.level(1), 20, 20);
     },
     "teleporter", 1, 3, 8},
    {"a teleporter onto a teleporter",
     [](Maze& m) {
         // Both squares have records, so neither lacks one; the fault is that the first lands on a
         // square that would send the character on again.
         m.level(1).set(3, 8, Teleporter);
         m.level(1).set(6, 8, RandomTeleporter);
         m.level(1).teleporters.push_back({3, 8, 6, 8, 0});
         m.level(1).teleporters.push_back({6, 8, 3, 8, 0});
     },
     "teleporter", 1, 3, 8},
    {"a teleporter off the level",
     [](Maze& m) {
         m.level(2).set(3, 8, Teleporter);
         m.level(2).teleporters.push_back({3, 8, 31, 8, 0});
     },
     "teleporter", 2, 3, 8},
    {"a teleporter past the last level",
     [](Maze& m) {
         m.level(2).set(3, 8, Teleporter);
         m.level(2).teleporters.push_back({3, 8, 4, 8, 4});
     },
     "teleporter", 2, 3, 8},
    {"a random teleporter to another level",
     [](Maze& m) {
         // A random teleporter has no target square, so both are 0; naming level 3 from level 2 is
         // what is refused.
         m.level(2).set(3, 8, RandomTeleporter);
         m.level(2).teleporters.push_back({3, 8, 0, 0, 3});
     },
     "teleporter", 2, 3, 8},
    {"a chute without a record", [](Maze& m) { m.level(1).set(7, 2, Chute); }, "chute", 1, 7, 2},
    {"a chute whose record drops nothing",
     [](Maze& m) {
         m.level(1).set(7, 2, Chute);
         m.level(1).chutes.push_back({7, 2, 0});
     },
     "chute", 1, 7, 2},
    {"a chute past the last level",
     [](Maze& m) {
         // The drop counts levels down from the chute's own: 2 + 2 is level 4 of a maze of three.
         // In the next case 1 + 2 is level 3, which exists but has rock at that square.
         m.level(2).set(7, 2, Chute);
         m.level(2).chutes.push_back({7, 2, 2});
     },
     "chute", 2, 7, 2},
    {"a chute into rock",
     [](Maze& m) {
         m.level(1).set(7, 2, Chute);
         m.level(1).chutes.push_back({7, 2, 2});
         m.level(3).set(7, 2, Rock);
         wallIn(m.level(3), 7, 2);
     },
     "chute", 1, 7, 2},
    {"a text number past 8191",
     [](Maze& m) {
         // No table of texts is passed here, so the number is refused for its size alone.
         m.level(1).at(8, 8).Kind = SquareKind::Text;
         m.level(1).at(8, 8).Value = 9000;
     },
     "texts", 1, 8, 8},
    {"a sound numbered 0", [](Maze& m) { m.level(1).areas[3].Kind = SquareKind::AmbientSound; }, "sounds", 1, 0, 0},
    {"a walled-in square", [](Maze& m) { wallIn(m.level(2), 25, 25); }, "reachable", 2, 25, 25},
    {"a pocket with no way out",
     [](Maze& m) {
         // The teleporter leads in, which makes the pocket reachable; what remains is that nothing
         // leads out.
         pocket(m);
         m.level(1).set(3, 8, Teleporter);
         m.level(1).teleporters.push_back({3, 8, 25, 25, 0});
     },
     "way back", 1, 25, 25},
};

// Starts from a fresh maze for each case, so changes do not add up. A fault may bring others with
// it, so the wanted problem has to be among those found but need not be the only one.
TEST(MazeCheck, RefusesEachFault) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Maze m = validMaze(3);
        c.change(m);
        std::vector<Problem> ps = checkMaze(m);
        ASSERT_FALSE(ps.empty());
        bool named = false;
        for (const Problem& p : ps)
            named = named || (p.rule == c.rule && p.level == c.level && p.x == c.x && p.y == c.y);
        EXPECT_TRUE(named) << "wanted " << c.rule << " at level " << c.level << " (" << c.x << ", " << c.y << "), got\n"
                           << listed(ps);
    }
}

TEST(MazeCheck, RoutesCountTeleportersChutesAndStairs) {
    // A pocket that a teleporter leads into and a chute leads out of is fine.
    Maze m = validMaze(3);
    pocket(m);
    m.level(1).set(3, 8, Teleporter);
    m.level(1).teleporters.push_back({3, 8, 25, 25, 0});
    // The chute drops from level 1 to (26, 25) on level 3, from where the stairs lead back up to
    // the entrance.
    m.level(1).set(26, 25, Chute);
    m.level(1).chutes.push_back({26, 25, 2});
    EXPECT_EQ(listed(checkMaze(m)), "");
    // Without the teleporter nothing reaches it.
    m.level(1).set(3, 8, Teleporter, false);
    // The record goes along with the mark, leaving the unreached pocket as the single problem.
    m.level(1).teleporters.clear();
    std::vector<Problem> ps = checkMaze(m);
    ASSERT_EQ(ps.size(), 1u) << listed(ps);
    // The two squares make one problem: the first is named and the other counted.
    EXPECT_EQ(describe(ps[0]),
              "level 1 (25, 25): reachable: no route from the entrance reaches this square (with 1 squares around it)");
}

TEST(MazeCheck, ChecksTextsSoundsAndMonstersAgainstTheirTables) {
    Maze m = validMaze(2);
    m.level(1).at(8, 8).Kind = SquareKind::Text;
    m.level(1).at(8, 8).Value = 11;
    m.level(2).at(9, 9).Kind = SquareKind::SoundOnArrival;
    m.level(2).at(9, 9).Value = 40;
    // Mask 0b110 asks for monster types 1 and 2, so the table must offer one of each that a
    // beginner room can generate.
    m.level(1).areas[2] = {0b110, 0, 0, 277, 0, SquareKind::Text, 12, 0, 0};
    m.level(1).areas[5].SpecialClass = 9;
    // The context holds the tables to check against. The other tests pass none, and their mazes
    // are judged without them.
    CheckContext ctx;
    ctx.texts = std::set<int>{11, 12};
    ctx.sounds = std::set<int>{40};
    ctx.monsters = std::vector<MonsterInfo>{
        {1, 277, 1, 1, 1, 0, 10, false},  // type 1, level 1, power 1
        {2, 150, 2, 3, 1, 9, 10, false},  // type 2, level 3: too strong for a beginner room
        {3, 151, 2, 1, 1, 9, 0, false},   // never generated
    };
    EXPECT_EQ(
        listed(checkMaze(m, ctx)),
        "level 1: monster types: area 2's monster type 2 has no monster to generate at power 1 to 1 for a beginner room\n");
    // Type 2 had one monster of too high a level and one that is never generated; this one is of
    // level 2 with a chance above 0 and fills the gap.
    ctx.monsters->push_back({4, 152, 2, 2, 1, 0, 5, false});
    EXPECT_EQ(listed(checkMaze(m, ctx)), "");

    ctx.texts = std::set<int>{11};
    ctx.sounds = std::set<int>{41};
    // The first entry is both the lair monster and the sole one of type 1, so removing it gives
    // two problems. With the lost text and the changed sound that makes four, listed by level.
    ctx.monsters->erase(ctx.monsters->begin());  // the lair monster 277
    EXPECT_EQ(
        listed(checkMaze(m, ctx)),
        "level 1: texts: area 2's text 12 is not in KDATA32.KEL\n"
        "level 1: lair: area 2's lair monster 277 is not in the monster table\n"
        "level 1: monster types: area 2's monster type 1 has no monster to generate at power 1 to 1 for a beginner room\n"
        "level 2 (9, 9): sounds: the square's sound 40 is not in the sound table\n");
}

class MazeFileCheck : public test::FolderTest {};

TEST_F(MazeFileCheck, ReadsBackWhatWasWrittenAndRefusesABrokenFile) {
    Maze m = validMaze(2);
    m.level(2).teleporters.push_back({3, 8, 9, 9, 0});
    m.level(2).set(3, 8, Teleporter);
    // No square is marked for this chute and its drop is 0, which checkMaze would refuse. Reading
    // reports faults in the file's layout and not in the maze's rules, so the list stays empty.
    m.level(2).chutes.push_back({1, 1, 0});
    std::string file = path("KDATA11.KEL");
    writeMazeFile(file, m);
    std::vector<Problem> ps;
    Maze back = readMazeFile(file, ps);
    EXPECT_EQ(listed(ps), "");
    ASSERT_EQ(back.levelCount(), 2);
    EXPECT_EQ(back.level(2).squares, m.level(2).squares);
    EXPECT_EQ(back.level(2).teleporters, m.level(2).teleporters);
    EXPECT_EQ(back.level(2).chutes, m.level(2).chutes);
    // A level without chutes has -1, since 0 would mean one chute.
    EXPECT_EQ(back.level(1).header.HighestChute, -1);

    struct {
        const char* name;
        std::function<void(std::string&)> damage;
        const char* text;
    } cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() - 200); },
         "level 2: file: the level's records run to record"},
        {"level 2 over level 1",
         [](std::string& b) {
             // Record 3, from byte 40 on, is level 2's pointer, low byte first. Pointing it at
             // record 10 puts the header among level 1's squares, which run from record 5 to 904.
             b[2 * 20] = 10;
             b[2 * 20 + 1] = 0;
         },
         "level 2: file: the level's header at record 10 overlaps"},
        {"no levels", [](std::string& b) { b[0] = 0; }, "maze: file: level count 0 is below 1"},
        {"empty", [](std::string& b) { b.clear(); }, "maze: file: the file holds no level count"},
    };
    std::string good = readFile("KDATA11.KEL");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = good;
        c.damage(bytes);
        writeFile("KDATA11.KEL", bytes);
        // The same list is used for each read, so it is emptied first to count this case's
        // problems alone.
        ps.clear();
        readMazeFile(file, ps);
        // A broken file has to give exactly one problem, without others that merely follow from
        // the damage.
        ASSERT_EQ(ps.size(), 1u) << listed(ps);
        EXPECT_EQ(describe(ps[0]).rfind(c.text, 0), 0u) << describe(ps[0]);
    }
}

}  // namespace
}  // namespace keldar
