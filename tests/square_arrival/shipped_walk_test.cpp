// A walk over the shipped level 1: from the stairs into another room and back.
#include <gtest/gtest.h>

#include "tests/square_arrival/arrival_fixture.h"

namespace keldar::test {
namespace {

TEST_F(ArrivalTest, AWalkOnTheShippedFirstLevelLogsNoError) {
    enterShippedStairs();
    const mazeimage::Level& lv = shippedMaze.level(1);
    Square stairs = shippedStairs;
    EXPECT_NE(squareInfo.find("There are Stairs Up here."), std::string::npos);
    std::vector<Square> way = wayOut(lv, stairs);
    ASSERT_FALSE(way.empty());
    for (const Square& s : way) step(s.first, s.second);
    EXPECT_EQ(member(0).Area, lv.at(way.back().first, way.back().second).Area);
    way.pop_back();
    for (auto s = way.rbegin(); s != way.rend(); ++s) step(s->first, s->second);
    step(stairs.first, stairs.second);
    EXPECT_EQ(member(0).Area, lv.at(stairs.first, stairs.second).Area);
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
}  // namespace keldar::test
