// The maze the build ships: the check accepts it, it is the maze its sources describe, the
// committed drawings show it, and it is the descent the game needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "dungeon/maze_render.h"
#include "platform/vb/vb.h"
#include "startup/info_files.h"
#include "tests/support/rules/folder_test.h"
#include "tools/mazebuild/maze_check.h"
#include "tools/mazebuild/maze_context.h"
#include "tools/mazebuild/maze_source.h"

namespace keldar {
namespace {

namespace fs = std::filesystem;
using namespace mazetools;
using namespace SquareFlags;

std::string dataFolder() { return test::builtGameFolder() + "/DATA"; }
std::string sourceFolder() { return test::sourceFolder() + "/content/maze"; }

Maze fromSources() {
    std::vector<LevelSource> levels;
    for (const auto& e : fs::directory_iterator(sourceFolder())) {
        std::string name = e.path().filename().string();
        if (name.rfind("level", 0) == 0 && e.path().extension() == ".txt")
            levels.push_back(parseLevelSource(vb::readWholeFile(e.path().string()), e.path().string()));
    }
    return assembleMaze(std::move(levels));
}

TEST(ShippedMaze, PassesTheCheck) {
    std::vector<Problem> problems;
    Maze maze = readMazeFile(dataFolder() + "/KDATA11.KEL", problems);
    CheckContext ctx = contextFromData(dataFolder());
    // The check compares the maze with every table it names.
    ASSERT_TRUE(ctx.texts.has_value());
    ASSERT_TRUE(ctx.sounds.has_value());
    ASSERT_TRUE(ctx.monsters.has_value());
    EXPECT_GT(ctx.monsters->size(), 100u);
    if (problems.empty()) problems = checkMaze(maze, ctx);
    std::string all;
    for (const Problem& p : problems) all += describe(p) + "\n";
    EXPECT_EQ(all, "");
}

TEST(ShippedMaze, IsWhatItsSourcesDescribeAndItsDrawingsShow) {
    Maze maze = fromSources();
    EXPECT_EQ(packMaze(maze), vb::readWholeFile(dataFolder() + "/KDATA11.KEL"));
    for (int l = 1; l <= maze.levelCount(); ++l) {
        SCOPED_TRACE(l);
        char name[32];
        std::snprintf(name, sizeof name, "/render/level%02d.txt", l);
        EXPECT_EQ(renderLevel(maze.level(l), l), vb::readWholeFile(sourceFolder() + name))
            << "redraw with: mazebuild --source content/maze --render content/maze/render";
    }
}

// The maze's texts as the build compiled them are the ones the check read from the source.
class ShippedMazeTexts : public test::FolderTest {};

TEST_F(ShippedMazeTexts, AreTheGameTextsOfTheSource) {
    copyBuiltGame();
    std::string file = sourceFolder() + "/texts.txt";
    for (const auto& [n, text] : parseTexts(vb::readWholeFile(file), file)) {
        SCOPED_TRACE(n);
        EXPECT_EQ(kelReadInfoFile("KDATA32.KEL", static_cast<vb::Integer>(n)), text);
    }
}

TEST(ShippedMaze, IsADescentToThePrince) {
    Maze maze = fromSources();
    ASSERT_GE(maze.levelCount(), 15);
    ASSERT_LE(maze.levelCount(), 20);
    // The final adversary holds the deepest level, always at home.
    const Level& deepest = maze.level(maze.levelCount());
    int lairs = 0;
    for (const MazeArea& a : deepest.areas)
        if (a.Lair == 277) lairs += a.LairChance == 0 ? 1 : 100;
    EXPECT_EQ(lairs, 1);
    // Every special square the game knows is somewhere on the way, and rooms grow harder with depth.
    std::map<int, int> seen;
    int lastLevel = 0;
    for (int l = 1; l <= maze.levelCount(); ++l) {
        const Level& lv = maze.level(l);
        for (int y = 1; y <= lv.rows(); ++y)
            for (int x = 1; x <= lv.columns(); ++x)
                for (int b = 0; b <= kHighestBit; ++b)
                    if (lv.has(x, y, static_cast<Bit>(b))) ++seen[b];
        int lowest = 1000;
        for (int a = 1; a <= lv.header.HighestArea; ++a)
            lowest = std::min<int>(lowest, std::max<int>(lv.areas[static_cast<std::size_t>(a)].MonsterLevel, l));
        EXPECT_GE(lowest, lastLevel) << "level " << l;
        lastLevel = lowest;
    }
    for (int b = RightSDoor; b <= kHighestBit; ++b) {
        if (b != StairsUp && b != StairsDown) { EXPECT_GT(seen[b], 0) << "no square with feature bit " << b; }
    }
}

}  // namespace
}  // namespace keldar
