// The level sources: the map's squares and sides, rooms filled into areas, the side table, the
// rendering read back, and the faults a source is refused for.
#include <gtest/gtest.h>

#include <cstring>

#include "dungeon/maze_render.h"
#include "tools/mazebuild/maze_source.h"

namespace keldar {
namespace {

using namespace mazetools;
using namespace SquareFlags;

// The map's top line is the northernmost row, y = 3. Square x is character 2x of its line and its
// right side character 2x + 1. The refusal cases below name lines and columns of this text, so a
// line added or removed here changes the messages they expect.
const char* const kSource = R"(# a small cellar
level 4 Test Cellar
map
+-+-+-+
|<D   |
+S+-+ +
|1|#| |
+-+-+ +
|>   T|
+-+-+-+
end
legend 1 fog pit
area 1 at 2,3 level 3 types 0,2 lair 277 lairchance often
area 2 at 1,3 text 40
teleport 3,1 to 3,3
square 3,3 text 12
)";

// Areas spread from their starting square through open sides: area 1 runs from (2, 3) down the
// right column and along the bottom row to (1, 1), while the door keeps area 2 to its one square.
// The fogged pit and the rock are reached by neither and stay 0. West and south walls show in no
// mask, being the neighbour's sides or the outer edge.
TEST(MazeSource, MapSidesFeaturesAndAreas) {
    LevelSource src = parseLevelSource(kSource, "cellar.txt");
    EXPECT_EQ(src.number, 4);
    const Level& lv = src.level;
    EXPECT_EQ(lv.name, "Test Cellar");
    ASSERT_EQ(lv.rows(), 3);
    ASSERT_EQ(lv.columns(), 3);
    struct {
        int x, y;
        Long mask;
        int area;
    } cases[] = {
        {1, 3, bit(StairsUp) | bit(RightDoor) | bit(UpperWall), 2},
        {2, 3, bit(UpperWall), 1},
        {3, 3, bit(UpperWall) | bit(RightWall), 1},
        {1, 2, bit(Fog) | bit(Pit) | bit(UpperSDoor) | bit(RightWall), 0},
        {2, 2, bit(Rock) | bit(UpperWall) | bit(RightWall), 0},
        {3, 2, bit(RightWall), 1},
        {1, 1, bit(StairsDown) | bit(UpperWall), 1},
        {2, 1, bit(UpperWall), 1},
        {3, 1, bit(Teleporter) | bit(RightWall), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(lv.mask(c.x, c.y), c.mask);
        EXPECT_EQ(lv.at(c.x, c.y).Area, c.area);
    }
    EXPECT_EQ(lv.header.HighestArea, 2);
    // Types 0 and 2 set bits 0 and 2, giving 0b101, and the chance word "often" is stored as 1.
    EXPECT_EQ(lv.areas[1], (MazeArea{0b101, 0, 0, 277, 1, 0, 0, 3, 0}));
    EXPECT_EQ(lv.areas[2].Kind, SquareKind::Text);
    EXPECT_EQ(lv.areas[2].Value, 40);
    ASSERT_EQ(lv.teleporters.size(), 1u);
    // The last 0 is the target level: the source names none, so the teleporter stays on its own
    // level.
    EXPECT_EQ(lv.teleporters[0], (MazeTeleporter{3, 1, 3, 3, 0}));
    EXPECT_EQ(lv.header.Teleporters, 1);
    EXPECT_EQ(lv.header.HighestChute, -1);
    EXPECT_EQ(lv.at(3, 3).Kind, SquareKind::Text);
    EXPECT_EQ(lv.at(3, 3).Value, 12);
}

TEST(MazeSource, RenderedMapReadsBackToTheSameSquares) {
    Level lv = parseLevelSource(kSource, "cellar.txt").level;
    std::string legend;
    // A square whose features no single symbol shows gets a digit in the map, and the legend comes
    // back separately because it belongs after the map's end line.
    std::string map = renderMap(lv, &legend);
    EXPECT_EQ(map,
              "+-+-+-+\n"
              "|<D   |\n"
              "+S+-+ +\n"
              "|1|#| |\n"
              "+-+-+ +\n"
              "|>   T|\n"
              "+-+-+-+\n");
    EXPECT_EQ(legend, "legend 1 fog pit\n");
    // The second source has no area or teleport lines, so the comparison is limited to the masks.
    Level again = parseLevelSource("level 1\nmap\n" + map + "end\n" + legend, "again.txt").level;
    for (int y = 1; y <= 3; ++y)
        for (int x = 1; x <= 3; ++x) EXPECT_EQ(again.mask(x, y), lv.mask(x, y)) << x << ", " << y;
    EXPECT_NE(renderLevel(lv, 4).find("teleporter 0: (3, 1) -> (3, 3)"), std::string::npos);
}

TEST(MazeSource, RefusesFaultsNamingTheLine) {
    // Replaces the first match. A fragment no longer found in kSource makes replace throw, so a
    // case cannot quietly test the unchanged source.
    auto with = [](const std::string& from, const std::string& to) {
        std::string s = kSource;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each case makes one change. A map line needs 2 * 3 + 1 = 7 characters, hence the complaint
    // about 6; area 2 moved to (1, 1) starts on a square area 1 has already filled.
    struct {
        const char* name;
        std::string source;
        const char* message;
    } cases[] = {
        {"a side that is no side", with("|<D   |", "|<x   |"), "cellar.txt:5: column 3: 'x' is no side"},
        {"a square symbol that is none", with("|<D   |", "|<D  ?|"), "cellar.txt:5: column 6: '?' is no square symbol"},
        {"a ragged map line", with("|<D   |", "|<D  |"), "cellar.txt:5: the line is 6 characters long"},
        {"an open outer edge", with("+-+-+-+\n|<", "+-+ +-+\n|<"), "cellar.txt:4: the north edge must be a wall"},
        {"rock open to a square", with("|1|#| |", "|1|# |"), "cellar.txt:7: the line is 6 characters long"},
        {"rock open beside a room", with("|1|#| |", "|1|#  |"), "cellar.txt:7: the rock at (2, 2) must be walled off"},
        {"two rooms run together", with("area 2 at 1,3 text 40", "area 2 at 1,1"),
         "cellar.txt:14: area 2 starts inside area 1"},
        {"a gap in the areas", with("area 2 at 1,3 text 40", "area 3 at 1,3"), "cellar.txt: area 2 is missing"},
        {"an area field that is none", with("level 3 types", "depth 3 types"),
         "cellar.txt:13: 'depth' is no area field"},
        {"a square off the level", with("square 3,3 text 12", "square 4,3 text 12"),
         "cellar.txt:16: square 4,3 lies outside the level"},
        {"an unknown line", with("teleport 3,1 to 3,3", "portal 3,1"), "cellar.txt:15: 'portal' starts no known line"},
        {"a map without an end", with("end\n", ""), "cellar.txt:3: the map has no 'end' line"},
        {"a chance that is none", with("lairchance often", "lairchance 50"), "cellar.txt:13: '50' is no chance"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseLevelSource(c.source, "cellar.txt");
            // ADD_FAILURE records the failure and goes on, so the remaining cases still run. The
            // messages are compared by their beginning, leaving room for further detail.
            ADD_FAILURE() << "accepted";
        } catch (const SourceError& e) { EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what(); }
    }
}

// The single source is numbered 4, so level 1 is lacking.
TEST(MazeSource, LevelsMustRunFromOne) {
    std::vector<LevelSource> levels;
    levels.push_back(parseLevelSource(kSource, "cellar.txt"));
    EXPECT_THROW(assembleMaze(std::move(levels)), SourceError);
}

TEST(MazeSource, TextsAreNumberedEntries) {
    // Lines of an entry are trimmed and joined with one space, a comment line in the middle drops
    // out, and an entry without words is kept as an empty text. A number that is too high, words
    // before the first number and a number given twice are refused.
    std::map<int, std::string> texts =
        parseTexts("# square texts\n@0\nA damp cellar.\n@2\n  The walls are\n# not this\n  wet.\n\n@3\n", "texts.txt");
    EXPECT_EQ(texts, (std::map<int, std::string>{{0, "A damp cellar."}, {2, "The walls are wet."}, {3, ""}}));
    EXPECT_THROW(parseTexts("@9000\nx\n", "texts.txt"), SourceError);
    EXPECT_THROW(parseTexts("words first\n@1\n", "texts.txt"), SourceError);
    EXPECT_THROW(parseTexts("@1\na\n@1\nb\n", "texts.txt"), SourceError);
}

}  // namespace
}  // namespace keldar
