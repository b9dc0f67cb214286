// The dumps of the maze-side files a new world gets (automap, monster rooms, mirror, placed items),
// read beside their maze: a new file dumps whole and quiet, what play changed shows, and a few
// damaged bytes give a "# damaged:" note.
#include <gtest/gtest.h>

#include "dungeon/placed_item.h"
#include "monsters/room_groups.h"
#include "startup/data_dump.h"
#include "startup/file_image.h"
#include "startup/maze_store_creators.h"
#include "tests/startup_flow/world_fixture.h"

namespace keldar {
namespace {

// Builds a small world in the test's folder, turns its maze-side files into dump text and checks
// that text and the damage notes. SetUp writes the files afresh for each test; a test then reads a
// file's bytes, may change them in memory and hands them to dump(), so the file on disk stays as
// it was created. The dumper also gets the DATA folder, because it takes level and room counts
// from the KDATA11.KEL there. Byte offsets in the tests count from 0, record numbers and Position
// values from 1.
class MazeSideDumps : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        installFixedFiles();
        kelCreateAutoMapFile();
        kelCreateMazeRefFile();
        kelCreateMazeMirrorFile();
        kelCreateMazeItemIndexFile();
    }
    DumpResult dump(const std::string& name, const std::string& bytes) {
        return dumpDataFile(name, bytes, DumpContext{path("DATA")});
    }
    DumpResult dump(const std::string& name) { return dump(name, readFile("DATA/" + name)); }
};

TEST_F(MazeSideDumps, ANewWorldDumpsWholeAndWhatPlayChangedShows) {
    // Three levels of 6 x 6 squares with 2, 3 and 1 rooms.
    for (const char* name : {"KDATA8.KEL", "KDATA10.KEL", "KDATA36.KEL", "KDATA37.KEL"}) {
        SCOPED_TRACE(name);
        DumpResult r = dump(name);
        EXPECT_TRUE(r.complete);
        EXPECT_TRUE(r.damage.empty()) << r.text;
    }
    // Three header records come first, then 1 + 36 records for each level: 3 * 37 = 111 masks.
    EXPECT_EQ(dump("KDATA8.KEL").text,
              "# KDATA8.KEL: automap\nStamp=\"0.97b\"\nDeepestKnown=1\nDeepestEntered=1\n"
              "# 111 square masks; those not listed are 0\n");
    EXPECT_EQ(dump("KDATA10.KEL").text,
              "# KDATA10.KEL: monster rooms\nLevelCount=3\nLevels(1).GroupCounter=2\nLevels(2).GroupCounter=3\n"
              "Levels(3).GroupCounter=1\n# rooms per level from the KDATA11.KEL beside it\n"
              "# groups and headers not listed are empty\n");
    // The count and three Long positions take 2 + 3 * 4 = 14 bytes, so level 1 starts at byte 15.
    // A level has 36 squares of 14 bytes, 504 in all, which gives 519 and 1023.
    EXPECT_EQ(
        dump("KDATA36.KEL").text,
        "# KDATA36.KEL: maze mirror: the changing squares\nLevelCount=3\nLevels(1).Position=15\n"
        "Levels(2).Position=519\nLevels(3).Position=1023\n# squares not listed are as the maze beside it has them\n");
    EXPECT_EQ(dump("KDATA37.KEL").text,
              "# KDATA37.KEL: placed items\nTotal=0\n# 3 levels, from the KDATA11.KEL beside it\nLevels(1).Count=0\n"
              "Levels(2).Count=0\nLevels(3).Count=0\n");

    // A visited square, a group in the second room of level 2, an item placed on level 3.
    RecordImage automap(10, readFile("DATA/KDATA8.KEL"));
    // Record 44 is mask 41, since three records precede the masks.
    automap.put(3 + 36 + 5, Long{1 << 28});
    RecordImage rooms(34, readFile("DATA/KDATA10.KEL"));
    MonsterGroup g;
    g.MonsterIndex = 7;
    g.Count = 3;
    g.BountySerial = -1;
    // Records 1 to 4 are the count and one for each level, and a room takes five. Level 1's two
    // rooms fill 5 to 14 and level 2's first room 15 to 19, so this is record 20, the first of its
    // second room.
    rooms.put(3 + 2 + 5 * 2 + 5 * 1, g);
    vb::Packer items;
    // The Total, one count for each level, then the items. The counts 0 + 0 + 1 have to add up to
    // the Total, or the dump gets a damage note.
    items.put(Integer(1));
    for (Integer c : {0, 0, 1}) items.put(c);
    items("", PlacedItem{4, 5, 3});
    std::string mirror = readFile("DATA/KDATA36.KEL");
    // Position counts from 1, hence the - 1; sixteen squares of 14 bytes lie before square 17.
    mirror[1023 - 1 + 14 * 16 + 10] = 6;  // level 3, square 17: its kind
    std::string text = dump("KDATA8.KEL", automap.bytes()).text;
    EXPECT_NE(text.find("\nMasks(41)=268435456\n"), std::string::npos) << text;
    text = dump("KDATA10.KEL", rooms.bytes()).text;
    EXPECT_NE(text.find("\nLevels(2).Rooms(2).Groups(0).MonsterIndex=7\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Levels(2).Rooms(1)"), std::string::npos);
    text = dump("KDATA36.KEL", mirror).text;
    EXPECT_NE(text.find("\nLevels(3).Squares(17).Kind=6\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Squares(16)"), std::string::npos);
    DumpResult placed = dump("KDATA37.KEL", std::string(items.out.begin(), items.out.end()));
    EXPECT_TRUE(placed.damage.empty()) << placed.text;
    EXPECT_NE(placed.text.find("\nItems(0).X=4\nItems(0).Y=5\nItems(0).Level=3\n"), std::string::npos) << placed.text;
}

TEST_F(MazeSideDumps, DamagedBytesGiveANote) {
    // Numbers are stored low byte first: "\x08\x02" at offset 6 moves level 2 from 519 to 520, and
    // the note names level 1, whose 504 bytes no longer end where level 2 starts. Cutting
    // KDATA10.KEL at 34 * 30 keeps one of the five records of level 3's room.
    struct Case {
        const char* file;
        std::size_t offset;  // where the bytes go; the file is cut to the offset when bytes is empty
        // A literal ends at its first zero byte, so "\x01\x00" replaces one byte; the high byte
        // after it is already 0 in a new file.
        std::string bytes;
        std::string note;
    } cases[] = {
        {"KDATA8.KEL", 500, "", "damaged: the maze beside it needs 111 records, the file holds 50"},
        {"KDATA8.KEL", 1137, "", "damaged: the last record is cut short (7 bytes)"},
        {"KDATA8.KEL", 10, "\xFF\xFF", "damaged: DeepestKnown is below 0"},
        {"KDATA10.KEL", 0, "\xFF\xFF", "damaged: LevelCount is below 0"},
        {"KDATA10.KEL", 34 * 3, "\xFF\xFF", "damaged: Levels(3).GroupCounter is below 0"},
        {"KDATA10.KEL", 34 * 30, "", "damaged: the file ends before Levels(3).Rooms(1)"},
        {"KDATA36.KEL", 6, "\x08\x02", "damaged: Levels(1): its squares do not lie between bytes 15 and 520"},
        {"KDATA36.KEL", 0, "\xFF\x7F", "damaged: LevelCount is 32767 but the "},
        {"KDATA37.KEL", 0, "\x01\x00", "damaged: the level counts add up to 0, not the Total"},
        {"KDATA37.KEL", 2, "\xFF\xFF", "damaged: Levels(1).Count is below 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.note);
        std::string bytes = readFile(std::string("DATA/") + c.file);
        if (c.bytes.empty()) bytes.resize(c.offset);
        else bytes.replace(c.offset, c.bytes.size(), c.bytes);
        DumpResult r = dump(c.file, bytes);
        ASSERT_FALSE(r.damage.empty()) << r.text;
        // Only the start of the first note is compared: one damaged value may lead to further
        // notes, and a case may leave off the note's end.
        EXPECT_EQ(r.damage[0].rfind(c.note, 0), 0u) << r.damage[0];
    }
}

}  // namespace
}  // namespace keldar
