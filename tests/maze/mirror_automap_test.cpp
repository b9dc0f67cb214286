// The mirror and automap files: their positions, reads and writes, and the automap's rules.
#include <gtest/gtest.h>

#include "characters/death.h"
#include "characters/game_state.h"
#include "dungeon/automap_file.h"
#include "dungeon/mirror_file.h"
#include "startup/character_record.h"
#include "startup/globals.h"
#include "tests/maze/maze_fixtures.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

using namespace mazetools;
using namespace SquareFlags;

// Checks how squares are addressed, read and written in the mirror and automap files, against a
// three-level maze installed afresh for each test. The mirror calls are given a level and answer a
// bad square with false and a line in the error log. The automap value calls take no level and
// follow the active character's, so tests move that character before using them. Raw vb::Get reads
// check positions separately, because a reader and writer sharing a wrong position would still
// agree.
class MirrorAutomapTest : public test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        // The open file numbers are globals that outlive a test, so they are closed before a new
        // maze is installed.
        kelmazCloseMazeFiles();
        gudtCharacters.ReDim(0, 0);
        giActiveChar = 0;
        Maze m = test::validMaze(3);
        // The last square of the last level, so reading it back exercises the largest offset in
        // the file. It has to be set before installMaze takes the maze.
        m.level(3).at(30, 30).Kind = SquareKind::Text;
        m.level(3).at(30, 30).Value = 301;
        m.level(2).at(4, 6).Area = 7;
        test::installMaze(m);
        standOn(1);
        ASSERT_TRUE(kelmazLoadLevel(0));
    }
    void TearDown() override {
        // Closed before the base class tears down the folder that holds these files.
        kelmazCloseMazeFiles();
        FolderTest::TearDown();
    }
    void standOn(Integer level) { gudtCharacters(0).DungeonLevel = level; }
    std::string errorLog() { return exists("KERROR.TXT") ? readFile("KERROR.TXT") : ""; }
};

TEST_F(MirrorAutomapTest, MirrorPositionsOfThreeLevels) {
    Long index[4] = {0, 0, 0, 0};
    // Each level's start is a four-byte Long after a two-byte head, at bytes 3, 7 and 11. Three of
    // them end at byte 14, so level 1 starts at 15.
    for (Integer l = 1; l <= 3; ++l) vb::Get(giMirrorFile, 4 * l - 1, index[l]);
    EXPECT_EQ(index[1], 15);
    EXPECT_EQ(index[2], 12615);
    EXPECT_EQ(index[3], 25215);
    EXPECT_EQ(kelmazMirrorPosition(1, 1, 1), 15);
    // A square takes 14 bytes and a level 900 squares, or 12600 bytes: 25215 + 899 * 14 = 37801.
    EXPECT_EQ(kelmazMirrorPosition(3, 30, 30), 37801);
    MazeSquare sq;
    ASSERT_TRUE(kelmazGetMirrorValue(3, 30, 30, sq));
    EXPECT_EQ(sq.Value, 301);
}

TEST_F(MirrorAutomapTest, TakingAnItemLeavesAreaAndFlags) {
    MazeSquare sq;
    ASSERT_TRUE(kelmazGetMirrorValue(2, 4, 6, sq));
    sq.Kind = SquareKind::Item;
    sq.Value = 1234;
    ASSERT_TRUE(kelmazputMirrorValue(2, 4, 6, sq));
    MazeSquare back;
    ASSERT_TRUE(kelmazGetMirrorValue(2, 4, 6, back));
    EXPECT_EQ(back.Kind, SquareKind::Item);
    EXPECT_EQ(back.Value, 1234);
    back.Kind = 0;
    back.Value = 0;
    ASSERT_TRUE(kelmazputMirrorValue(2, 4, 6, back));
    ASSERT_TRUE(kelmazGetMirrorValue(2, 4, 6, sq));
    EXPECT_EQ(sq.Area, 7);
    // Compares the whole square, so a flag lost in either write shows as well as a changed area.
    EXPECT_EQ(sq, back);
    // Nothing else moved: the neighbours on both levels are as they were.
    MazeSquare other;
    ASSERT_TRUE(kelmazGetMirrorValue(2, 5, 6, other));
    EXPECT_EQ(other.Area, 6);
    ASSERT_TRUE(kelmazGetMirrorValue(1, 4, 6, other));
    EXPECT_EQ(other.Kind, 0);
}

TEST_F(MirrorAutomapTest, MirrorRefusesWhatItCannotAddress) {
    MazeSquare sq;
    struct {
        Integer level, x, y;
        const char* description;
    } cases[] = {
        {4, 1, 1, "Subscript out of range"},  // a level the file does not hold
        {0, 1, 1, "Subscript out of range"},
        {1, 31, 1, "Subscript out of range"},  // would be (1, 2)
        {1, 1, 0, "Subscript out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_FALSE(kelmazGetMirrorValue(c.level, c.x, c.y, sq));
        EXPECT_FALSE(kelmazputMirrorValue(c.level, c.x, c.y, sq));
    }
    std::string log = errorLog();
    EXPECT_NE(log.find("Error 'Subscript out of range' occurred in MAZEMOD:kelmazGetMirrorValue!"), std::string::npos);
    EXPECT_NE(log.find("Error 'Subscript out of range' occurred in MAZEMOD:kelmazputMirrorValue!"), std::string::npos);
}

TEST_F(MirrorAutomapTest, MirrorOffsetPast2341SquaresOverflows) {
    // Only the header in memory grows, which lets these coordinates pass the range check and reach
    // the offset arithmetic. With 49 columns, (38, 48) is 47 * 49 + 38 = 2341. Its offset, 2340 *
    // 14 = 32760, fits a 16-bit Integer; the next square's, 32774, does not.
    gudtLevelHeader.Rows = 49;
    gudtLevelHeader.Columns = 49;
    MazeSquare sq;
    EXPECT_TRUE(kelmazGetMirrorValue(1, 38, 48, sq));   // index 2341 still fits
    EXPECT_FALSE(kelmazGetMirrorValue(1, 39, 48, sq));  // index 2342
    EXPECT_NE(errorLog().find("Error 'Overflow' occurred in MAZEMOD:kelmazGetMirrorValue!"), std::string::npos);
}

TEST_F(MirrorAutomapTest, AutomapRecords) {
    // Three records come before the squares, then 900 for each level: level 1 fills 4 to 903.
    EXPECT_EQ(kelmazAutoMapRecord(1, 1, 1), 4);
    EXPECT_EQ(kelmazAutoMapRecord(1, 30, 30), 903);
    EXPECT_EQ(kelmazAutoMapRecord(2, 1, 1), 904);
    // It would be 36 * 900 + 903 = 33303.
    EXPECT_THROW(kelmazAutoMapRecord(37, 30, 30), vb::Error);  // past record 32767
    EXPECT_THROW(kelmazAutoMapRecord(1, 0, 1), vb::Error);

    standOn(2);
    ASSERT_TRUE(kelmazPutAutoMapValue(1, 1, 0x10000005));
    EXPECT_EQ(kelmazGetAutoMapValue(1, 1), 0x10000005);
    Long raw = 0;
    vb::Get(giAutoMapFile, 904, raw);
    EXPECT_EQ(raw, 0x10000005);
    standOn(1);
    EXPECT_EQ(kelmazGetAutoMapValue(1, 1), 0);
}

TEST_F(MirrorAutomapTest, AutomapWritesNothingInTheCityWhileLostOrBelowTheMaze) {
    standOn(1);
    // Each flag is tried alone. The write still returns true, since skipping it is not a failure.
    for (int lost = 0; lost < 3; ++lost) {
        SCOPED_TRACE(lost);
        gudtCharacters(0).LostFlags(lost) = -1;
        EXPECT_TRUE(kelmazPutAutoMapValue(2, 2, 99));
        EXPECT_EQ(kelmazGetAutoMapValue(2, 2), 0);
        gudtCharacters(0).LostFlags(lost) = 0;
    }
    standOn(0);
    EXPECT_TRUE(kelmazPutAutoMapValue(2, 2, 99));
    EXPECT_EQ(kelmazGetAutoMapValue(30, 30), 0);
    standOn(4);
    EXPECT_TRUE(kelmazPutAutoMapValue(2, 2, 99));
    EXPECT_EQ(kelmazGetAutoMapValue(2, 2), 0);
    standOn(1);
    // Reads give 0 while lost or off the maze, so only this read, back on level 1 with the flags
    // cleared, shows that nothing was stored.
    EXPECT_EQ(kelmazGetAutoMapValue(2, 2), 0);
    Long raw = 0;
    vb::Get(giAutoMapFile, 3 * 900 + 2 * 30 + 2 + 3 + 1, raw);  // where a fourth level would be
    EXPECT_EQ(raw, 0);
}

TEST_F(MirrorAutomapTest, ADeathInRockMarksTheSquareUnlessTheCharacterIsLost) {
    gudtCharacters.ReDim(0, 1);
    for (long i = 0; i <= 1; ++i) {
        Character& c = gudtCharacters(i);
        c.Name = i == 0 ? "Ann" : "Bo";
        c.DungeonLevel = 1;
        c.X = 4;
        c.Y = 6;
    }
    ASSERT_TRUE(kelmazPutAutoMapValue(4, 6, 0x10000001));
    // The lost member dies first: after the other death the bit would already be set, and a wrong
    // mark could not be seen.
    gudtCharacters(1).LostFlags(1) = -1;  // the member does not know its square
    kelcharSetDead(1, kStatusRock);
    EXPECT_EQ(gudtCharacters(1).Status, kStatusRock);
    EXPECT_EQ(kelmazGetAutoMapValue(4, 6), 0x10000001);
    kelcharSetDead(0, kStatusRock);
    EXPECT_EQ(kelmazGetAutoMapValue(4, 6), 0x10000001 | (1 << 19));
}

TEST_F(MirrorAutomapTest, AutomapStamp) {
    struct {
        const char* stamp;
        bool warned;
    } cases[] = {{"0.97b", false}, {"0.98", false}, {"0.9", false}, {"1.00", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        kelmazCloseMazeFiles();
        int f = vb::FreeFile();
        vb::Open(gsBasePath + "DATA\\KDATA8.KEL", vb::Mode::Random, f, 10);
        vb::Put(f, 1, std::string(c.stamp));
        // Stands for explored squares, which must survive a new stamp.
        vb::Put(f, 5, Long{42});
        vb::Close(f);
        dialogs->clear();
        ASSERT_TRUE(kelmazOpenAutoMap());
        std::string now;
        vb::Get(giAutoMapFile, 1, now);
        Long mask = 0;
        vb::Get(giAutoMapFile, 5, mask);
        EXPECT_EQ(mask, 42);
        if (c.warned) {
            ASSERT_EQ(dialogs->shown.size(), 1u);
            EXPECT_EQ(dialogs->shown[0].prompt, "AutoMap file Version not current!  Will attempt to update...");
            EXPECT_EQ(dialogs->shown[0].title, "ERROR");
            EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
            EXPECT_EQ(now, "0.97b");
        } else {
            EXPECT_TRUE(dialogs->shown.empty());
            // An accepted stamp is left as found, not rewritten to 0.97b.
            EXPECT_EQ(now, c.stamp);
        }
    }
}

TEST_F(MirrorAutomapTest, AutomapThatCannotBeStampedIsNotKeptOpen) {
    kelmazCloseMazeFiles();
    int f = vb::FreeFile();
    vb::Open(gsBasePath + "DATA\\KDATA8.KEL", vb::Mode::Random, f, 10);
    // A string in a random file is preceded by its two-byte length, so this reads as 200
    // characters in a 10-byte record.
    vb::Put(f, 1, Integer{200});  // a stamp longer than its record
    vb::Close(f);
    EXPECT_FALSE(kelmazOpenAutoMap());
    EXPECT_EQ(giAutoMapFile, 0);
}

}  // namespace
}  // namespace keldar
