// The maze file's records and the level and square accessors.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "characters/game_state.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "platform/vb/end.h"
#include "startup/character_record.h"
#include "startup/globals.h"
#include "tests/maze/maze_fixtures.h"
#include "tests/support/rules/folder_test.h"
#include "tests/support/rules/recording_notices.h"

namespace keldar {
namespace {

using namespace mazetools;
using namespace SquareFlags;
using test::installMaze;
using test::validMaze;

// The accessors under test work on process-wide state: the open file numbers, the loaded level's
// base and header, and the character table. SetUp therefore closes files and resets the table
// before a test installs a maze, stands a character somewhere and loads.
class MazeFileTest : public test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        // A load keeps a file whose number is not 0, so a number left by an earlier test would
        // leave this one reading the earlier folder's maze.
        kelmazCloseMazeFiles();
        // Bounds 0 to 0 give a single character, number 0; the tests use 5 and 7 as characters
        // that do not exist.
        gudtCharacters.ReDim(0, 0);
        giActiveChar = 0;
    }
    void TearDown() override {
        kelmazCloseMazeFiles();
        FolderTest::TearDown();
    }
    // Moves character 0 without loading anything. The load takes the level from this record, so a
    // test that changes level must call kelmazLoadLevel afterwards.
    void standOn(Integer level, Integer x = 1, Integer y = 1, Integer facing = 1) {
        Character& c = gudtCharacters(0);
        c.DungeonLevel = level;
        c.X = x;
        c.Y = y;
        c.Facing = facing;
    }
    // The 20 bytes of a record of the maze file.
    std::string record(Long r) { return readFile("DATA/KDATA11.KEL").substr(static_cast<std::size_t>(r - 1) * 20, 20); }
};

// Records of the maze file are 20 bytes apart, so the area, at exactly 20, is the largest that
// fits; the others leave the rest of their record unused. The 14 bytes of a square are also the
// step between squares in the mirror that installMaze writes.
TEST_F(MazeFileTest, RecordsPackToTheirSizes) {
    EXPECT_EQ(vb::packedSize(MazeInfo{}), 6u);
    EXPECT_EQ(vb::packedSize(LevelHeader{}), 12u);
    EXPECT_EQ(vb::packedSize(MazeSquare{}), 14u);
    EXPECT_EQ(vb::packedSize(MazeArea{}), 20u);
    EXPECT_EQ(vb::packedSize(MazeTeleporter{}), 10u);
    EXPECT_EQ(vb::packedSize(MazeChute{}), 6u);
}

TEST_F(MazeFileTest, PitFlagIsStoredAsCurrency) {
    MazeSquare sq;
    sq.Flags = toWord(bit(Pit));
    std::vector<std::uint8_t> b = vb::pack(sq);
    std::int64_t raw = 0;
    std::memcpy(&raw, b.data() + 2, 8);
    // Currency is an eight-byte integer scaled by 10000, so the pit bit, 2048, is stored as
    // 20480000. Reading starts at byte 2, past the two-byte field in front of the flags.
    EXPECT_EQ(raw, 20480000);
    EXPECT_EQ(toMask(sq.Flags), 2048);
}

// Three levels put level 1's header at record 5; with 12 areas, 2 teleporters and 2 chutes its
// records fall where the game reads them.
TEST_F(MazeFileTest, LevelRecordsLieWhereTheGameReadsThem) {
    Maze m = validMaze(3);
    Level& lv = m.level(1);
    // Just the lists are changed here, not the model's header, so the 12, 2 and 1 expected from
    // the loaded header have to come from the list lengths when the file is written.
    lv.areas.resize(13);
    for (Integer a = 0; a <= 12; ++a) lv.areas[static_cast<std::size_t>(a)].Value = static_cast<Integer>(100 + a);
    lv.teleporters = {{3, 3, 9, 9, 0}, {4, 4, 0, 0, 0}};
    lv.chutes = {{6, 6, 1}, {7, 7, 2}};
    lv.at(30, 30).Value = 77;
    installMaze(m);
    standOn(1);
    ASSERT_TRUE(kelmazLoadLevel(0));

    // Record 1 holds the level count and records 2 to 4 the three level pointers, which puts the
    // first header at 5.
    EXPECT_EQ(glLevelBase, 5);
    EXPECT_EQ(gudtLevelHeader.HighestArea, 12);
    // This field is a count while the two around it are highest indexes: two teleporters give 2,
    // two chutes give 1.
    EXPECT_EQ(gudtLevelHeader.Teleporters, 2);
    EXPECT_EQ(gudtLevelHeader.HighestChute, 1);
    auto unpack = [](const std::string& bytes, auto& rec) {
        vb::unpack(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), rec);
    };
    // Square n lies at base + n, so squares 1 and 900 are records 6 and 905. After one blank
    // record area a lies at base + 902 + a: area 0 at 907, area 12 at 919.
    MazeSquare first, last;
    unpack(record(6), first);
    unpack(record(905), last);
    EXPECT_EQ(first.Area, 1);
    EXPECT_EQ(last.Value, 77);
    MazeArea a0, a12;
    unpack(record(907), a0);
    unpack(record(919), a12);
    EXPECT_EQ(a0.Value, 100);
    EXPECT_EQ(a12.Value, 112);
    MazeTeleporter t1;
    unpack(record(921), t1);
    EXPECT_EQ(t1.FromX, 4);
    MazeChute c0, c1;
    unpack(record(923), c0);
    unpack(record(924), c1);
    EXPECT_EQ(c0.X, 6);
    EXPECT_EQ(c1.Drop, 2);
    // The blank records part the squares from the areas and the teleporters from the chutes. A
    // writer that left one out would shift what follows by a record.
    EXPECT_EQ(record(906), std::string(20, '\0'));
    EXPECT_EQ(record(922), std::string(20, '\0'));
    // Level L's pointer is a four-byte Long in record L + 1. Level 1's last chute is record 924,
    // so level 2 starts at 925.
    Long level2 = 0;
    unpack(record(3), level2);
    EXPECT_EQ(level2, 925);

    // The accessors read the same records and nothing beside them.
    MazeArea area;
    ASSERT_TRUE(kelmazGetArea(12, area));
    EXPECT_EQ(area.Value, 112);
    EXPECT_FALSE(kelmazGetArea(13, area));
    EXPECT_FALSE(kelmazGetArea(-1, area));
    // The variable still held area 12 from the read that worked, so this shows that a refused
    // index clears the result instead of leaving old values in it.
    EXPECT_EQ(area, MazeArea{});
    MazeTeleporter tel;
    ASSERT_TRUE(kelmazGetTeleporter(0, tel));
    EXPECT_EQ(tel.ToX, 9);
    EXPECT_FALSE(kelmazGetTeleporter(2, tel));
    MazeChute chute;
    ASSERT_TRUE(kelmazGetChute(1, chute));
    EXPECT_EQ(chute.Y, 7);
    EXPECT_FALSE(kelmazGetChute(2, chute));
}

// No maze is installed, since the index needs just the header's size: (y - 1) * Columns + x, so
// (1, 2) gives 31. For (1, 2000) that would be 59971, more than an Integer holds, and the answer
// is 0, the index of no square.
TEST_F(MazeFileTest, SquareIndexes) {
    gudtLevelHeader.Rows = 30;
    gudtLevelHeader.Columns = 30;
    struct {
        Integer x, y, index;
    } cases[] = {{1, 1, 1}, {30, 1, 30}, {1, 2, 31}, {30, 30, 900}, {1, 2000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(kelmazGetSquareIndex(c.x, c.y), c.index);
        standOn(1, c.x, c.y);
        EXPECT_EQ(kelmazGetCharSquare(0), c.index);
    }
    EXPECT_EQ(kelmazGetCharSquare(5), 0);
}

// A square stores its upper and right sides alone, so facing south reads the square below and
// facing west the one to the left. The result adds 1 for a wall, 2 for a door and 4 for a secret
// door: wall and secret door give 5. Outer edges answer 1, and a facing outside 1 to 4 answers 0.
TEST_F(MazeFileTest, FacingWall) {
    Maze m = validMaze(1);
    Level& lv = m.level(1);
    lv.set(5, 29, UpperDoor);
    lv.set(8, 8, RightWall);
    lv.set(8, 8, RightSDoor);
    installMaze(m);
    standOn(1);
    ASSERT_TRUE(kelmazLoadLevel(0));
    struct {
        Integer x, y, facing;
        Long result;
    } cases[] = {
        {5, 30, 1, 1},                                            // the north edge, whatever the square's bits
        {5, 30, 3, 2},                                            // south: the Upper bits of (5, 29)
        {30, 4, 2, 1}, {4, 1, 3, 1}, {1, 4, 4, 1}, {8, 8, 2, 5},  // wall and secret door on the east side
        {9, 8, 4, 5},                                             // the same side seen from the east
        {8, 8, 1, 0},  {8, 8, 0, 0}, {8, 8, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y) + " facing " + std::to_string(c.facing));
        standOn(1, c.x, c.y, c.facing);
        EXPECT_EQ(kelmazGetFacingWall(0), c.result);
    }
}

TEST_F(MazeFileTest, CityLoadsLevelOneAndAreasAnswerMinusOne) {
    installMaze(validMaze(2));
    standOn(0);
    ASSERT_TRUE(kelmazLoadLevel(0));
    EXPECT_EQ(glLevelBase, 4);
    EXPECT_EQ(gudtLevelHeader.Rows, 30);
    // In the city the area is -1 whatever the index, even for index 0, which answers 0 in the
    // dungeon.
    EXPECT_EQ(kelmazGetSquareArea(1), -1);
    EXPECT_EQ(kelmazGetSquareArea(0), -1);
    EXPECT_EQ(kelmazLevelCount(), 2);
}

TEST_F(MazeFileTest, LevelsOutsideTheMazeFailToLoad) {
    installMaze(validMaze(2));
    standOn(-1);
    EXPECT_FALSE(kelmazLoadLevel(0));
    EXPECT_EQ(giMazeFile, 0);  // nothing opened
    standOn(2);
    ASSERT_TRUE(kelmazLoadLevel(0));
    Long base = glLevelBase;
    // Level 3 would take a square record for its pointer.
    standOn(3);
    EXPECT_FALSE(kelmazLoadLevel(0));
    // A refused load leaves the base of level 2 in place, so the level loaded before stays
    // readable.
    EXPECT_EQ(glLevelBase, base);
    EXPECT_FALSE(kelmazLoadLevel(7));  // no such character
}

TEST_F(MazeFileTest, LoadingAgainOpensNoFileTwice) {
    installMaze(validMaze(2));
    standOn(1);
    ASSERT_TRUE(kelmazLoadLevel(0));
    Integer files[] = {giMazeFile, giMirrorFile, giRoomFile, giAutoMapFile};
    // FreeFile gives the next unused number; finding it unchanged after the second load shows that
    // no further file was left open.
    int next = vb::FreeFile();
    standOn(2);
    ASSERT_TRUE(kelmazLoadLevel(0));
    EXPECT_EQ(giMazeFile, files[0]);
    EXPECT_EQ(giMirrorFile, files[1]);
    EXPECT_EQ(giRoomFile, files[2]);
    EXPECT_EQ(giAutoMapFile, files[3]);
    EXPECT_EQ(vb::FreeFile(), next);
    // Once closed (as the backup does) the next load opens them afresh.
    kelmazCloseMazeFiles();
    EXPECT_EQ(giMazeFile, 0);
    EXPECT_TRUE(kelmazLoadLevel(0));
    EXPECT_NE(giMazeFile, 0);
}

TEST_F(MazeFileTest, MissingMazeFailsWithoutLeavingANumber) {
    standOn(1);
    EXPECT_FALSE(kelmazLoadLevel(0));
    // The number has to go back to 0, or the next load would take the maze for open. Unlike an
    // automap that cannot open, a missing maze shows no dialog and returns False.
    EXPECT_EQ(giMazeFile, 0);
    EXPECT_TRUE(dialogs->shown.empty());
}

// An index outside the level reads nothing: index 0 would be the header, read as a square.
TEST_F(MazeFileTest, IndexOutsideTheLevelIsNoSquare) {
    Maze m = validMaze(1);
    // Index 902 would land on area 0's record. Filling its mask makes such a stray read show up as
    // flags other than 0.
    m.level(1).areas[0].TypeMask = 0x7fff;  // the record after the last square but one
    installMaze(m);
    standOn(1);
    ASSERT_TRUE(kelmazLoadLevel(0));
    for (Integer n : {Integer(0), Integer(-1), Integer(901), Integer(902)}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(kelmazGetSquareFlags(n), 0);
        EXPECT_EQ(kelmazGetSquareArea(n), 0);
    }
    EXPECT_EQ(kelmazGetSquareArea(kelmazGetSquareIndex(1, 18)), 18);
    EXPECT_EQ(kelmazGetSquareFlags(kelmazGetSquareIndex(17, 19)), bit(StairsUp));
}

TEST_F(MazeFileTest, AutomapThatCannotOpenEndsTheProgram) {
    installMaze(validMaze(1));
    vb::Kill(gsBasePath + "DATA\\KDATA8.KEL");
    vb::MkDir(gsBasePath + "DATA\\KDATA8.KEL");  // a folder cannot be opened as a file
    standOn(1);
    EXPECT_THROW(kelmazLoadLevel(0), vb::ProgramEnd);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].title, "Error!");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    // A search with rfind from position 0 can match at the start alone, so this tests the prefix;
    // the error's own wording in between is left open.
    EXPECT_EQ(dialogs->shown[0].prompt.rfind("Error '", 0), 0u);
    EXPECT_NE(dialogs->shown[0].prompt.find("' opening AutoMap File!"), std::string::npos);
    EXPECT_EQ(giAutoMapFile, 0);
}

TEST_F(MazeFileTest, CombatSpeedOnlyInTheDungeon) {
    standOn(0);
    kelmazSetCombatSpeed();
    standOn(3);
    kelmazSetCombatSpeed();
    // The count covers both calls: the one made in the city sends no notice, the one on level 3
    // sends the interval of 1000.
    ASSERT_EQ(notices->count(Notice::CombatInterval), 1);
    EXPECT_TRUE(notices->saw(Notice::CombatInterval, {1000}));
}

}  // namespace
}  // namespace keldar
