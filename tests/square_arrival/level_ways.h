#pragma once
// Ways over a level's open sides, for walks on the shipped maze.
#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "dungeon/maze_image.h"

namespace keldar::test {

using Square = std::pair<int, int>;

// The shortest way over open sides from `from` to the first square of another area.
inline std::vector<Square> wayOut(const mazeimage::Level& lv, Square from) {
    std::map<Square, Square> cameFrom{{from, from}};
    std::queue<Square> open;
    open.push(from);
    const int area = lv.at(from.first, from.second).Area;
    while (!open.empty()) {
        const Square s = open.front();
        open.pop();
        if (lv.at(s.first, s.second).Area != area) {
            std::vector<Square> way;
            for (Square at = s; at != from; at = cameFrom[at]) way.insert(way.begin(), at);
            return way;
        }
        for (int d = 1; d <= 4; ++d) {
            if (!mazeimage::sideOf(lv, s.first, s.second, d).passable()) continue;
            int x = s.first, y = s.second;
            mazeimage::stepFrom(x, y, d);
            if (!lv.inside(x, y) || lv.has(x, y, SquareFlags::Rock) || cameFrom.count({x, y})) continue;
            cameFrom[{x, y}] = s;
            open.push({x, y});
        }
    }
    return {};
}

// The square with stairs up (the last one found), or (0, 0).
inline Square stairsUp(const mazeimage::Level& lv) {
    Square at{0, 0};
    for (int y = 1; y <= lv.rows(); ++y)
        for (int x = 1; x <= lv.columns(); ++x)
            if (lv.has(x, y, SquareFlags::StairsUp)) at = {x, y};
    return at;
}

}  // namespace keldar::test
