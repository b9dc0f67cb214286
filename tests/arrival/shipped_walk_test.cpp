// A walk over the shipped level 1: from the stairs into another room and back.
#include <gtest/gtest.h>

#include <map>
#include <queue>

#include "tests/arrival/arrival_fixture.h"

namespace keldar::test {
namespace {

using Square = std::pair<int, int>;

// The shortest way over open sides from `from` to the first square of another area.
std::vector<Square> wayOut(const mazeimage::Level& lv, Square from) {
    // Also serves as the record of squares already reached. The start is entered as its own
    // predecessor, so the search never comes back to it.
    std::map<Square, Square> cameFrom{{from, from}};
    std::queue<Square> open;
    open.push(from);
    const int area = lv.at(from.first, from.second).Area;
    while (!open.empty()) {
        const Square s = open.front();
        open.pop();
        // The queue hands out squares in order of distance, so the first one found in another area
        // is a nearest one.
        if (lv.at(s.first, s.second).Area != area) {
            std::vector<Square> way;
            // Follows the predecessors back and inserts at the front, leaving out the start: a
            // path A, B, C from A gives B, C.
            for (Square at = s; at != from; at = cameFrom[at]) way.insert(way.begin(), at);
            return way;
        }
        for (int d = 1; d <= 4; ++d) {
            if (!mazeimage::sideOf(lv, s.first, s.second, d).passable()) continue;
            int x = s.first, y = s.second;
            mazeimage::stepFrom(x, y, d);
            // The inside test comes first, so the later lookups are not made for a square off the
            // map.
            if (!lv.inside(x, y) || lv.has(x, y, SquareFlags::Rock) || cameFrom.count({x, y})) continue;
            cameFrom[{x, y}] = s;
            open.push({x, y});
        }
    }
    return {};
}

TEST_F(ArrivalTest, AWalkOnTheShippedFirstLevelLogsNoError) {
    copyBuiltGame();
    std::vector<mazeimage::Problem> problems;
    const mazeimage::Maze maze = mazeimage::unpackMaze(readFile("DATA/KDATA11.KEL"), problems);
    ASSERT_TRUE(problems.empty());
    install(maze);
    const mazeimage::Level& lv = maze.level(1);
    // Squares count from 1, so 0, 0 means that no stairs were found.
    Square stairs{0, 0};
    for (int y = 1; y <= lv.rows(); ++y)
        for (int x = 1; x <= lv.columns(); ++x)
            if (lv.has(x, y, SquareFlags::StairsUp)) stairs = {x, y};
    ASSERT_NE(stairs.first, 0);
    perception(0, 40);
    enter(stairs.first, stairs.second);
    EXPECT_NE(squareInfo.find("There are Stairs Up here."), std::string::npos);
    std::vector<Square> way = wayOut(lv, stairs);
    ASSERT_FALSE(way.empty());
    for (const Square& s : way) step(s.first, s.second);
    EXPECT_EQ(member(0).Area, lv.at(way.back().first, way.back().second).Area);
    // The party already stands on the last square, so the way back starts one before it. The list
    // does not hold the stairs, so they need a step of their own: after B, C the return is B, then
    // A.
    way.pop_back();
    for (auto s = way.rbegin(); s != way.rend(); ++s) step(s->first, s->second);
    step(stairs.first, stairs.second);
    EXPECT_EQ(member(0).Area, lv.at(stairs.first, stairs.second).Area);
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
}  // namespace keldar::test
