// The maze fixture under tests/fixtures/maze/: made from its source it comes out byte for byte as
// stored, its dump reads as stored, and a shortened copy's dump ends in an error line.
// KELDAR_UPDATE_FIXTURES=1 rewrites the stored file and dump.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dungeon/maze_image.h"
#include "platform/vb/vb.h"
#include "startup/data_dump.h"
#include "tests/support/rules/folder_test.h"
#include "tools/mazebuild/maze_source.h"

namespace keldar {
namespace {

using namespace mazetools;

std::string fixtures() { return test::sourceFolder() + "/tests/fixtures/maze"; }

TEST(MazeFixture, MadeAsStoredAndDumpedAsStored) {
    std::string source = fixtures() + "/source/level01.txt";
    std::vector<LevelSource> levels;
    levels.push_back(parseLevelSource(vb::readWholeFile(source), source));
    std::string made = packMaze(assembleMaze(std::move(levels)));
    if (std::getenv("KELDAR_UPDATE_FIXTURES")) {
        vb::writeFileAtomically(fixtures() + "/KDATA11.KEL", made);
        vb::writeFileAtomically(fixtures() + "/KDATA11.txt", dumpDataFile("KDATA11.KEL", made).text);
    }
    std::string stored = vb::readWholeFile(fixtures() + "/KDATA11.KEL");
    EXPECT_EQ(made, stored);
    DumpResult dump = dumpDataFile("KDATA11.KEL", stored);
    EXPECT_TRUE(dump.complete);
    EXPECT_EQ(dump.text, vb::readWholeFile(fixtures() + "/KDATA11.txt"));
}

TEST(MazeFixture, ShortenedCopyDumpsWhatItHoldsAndAnError) {
    std::string stored = vb::readWholeFile(fixtures() + "/KDATA11.KEL");
    DumpResult dump = dumpDataFile("KDATA11.KEL", stored.substr(0, stored.size() - 40));
    EXPECT_FALSE(dump.complete);
    EXPECT_NE(dump.text.find("\nInfo.LevelCount=1\n"), std::string::npos) << dump.text;
    EXPECT_NE(dump.text.find("# error: level 1: file: the level's records run to record"), std::string::npos)
        << dump.text;
}

}  // namespace
}  // namespace keldar
