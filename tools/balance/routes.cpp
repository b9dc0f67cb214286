#include "tools/balance/routes.h"

#include <queue>
#include <stdexcept>

#include "platform/vb/vb.h"

namespace keldar::balance {

using namespace SquareFlags;

Routes::Routes(const std::string& mazeFile) {
    std::vector<mazeimage::Problem> problems;
    maze_ = mazeimage::unpackMaze(vb::readWholeFile(mazeFile), problems);
    if (!problems.empty()) throw std::runtime_error(mazeFile + ": " + mazeimage::describe(problems.front()));
}

int Routes::monsterLevel(int level, int area) const {
    const auto& areas = maze_.level(level).areas;
    if (area < 0 || area >= static_cast<int>(areas.size())) return level;
    const int m = areas[static_cast<std::size_t>(area)].MonsterLevel;
    return m <= 1 ? level : m;
}

// What a step onto the square costs the walk: squares that would move the party elsewhere are never
// stepped on (0), the ones that hurt it only when there is no other way, the ones that turn it or
// wet its feet when a detour would be long (the player turns to its next step anyway).
int Routes::cost(const mazeimage::Level& l, int x, int y) const {
    const Long m = l.mask(x, y);
    for (Bit b : {Rock, Chute, Teleporter, RandomTeleporter})
        if (has(m, b)) return 0;
    if (has(m, Pit) || has(m, Lava)) return 40;
    for (Bit b : {Water, Quicksand, Rotator, FaceNorth, FaceEast, FaceSouth, FaceWest})
        if (has(m, b)) return 4;
    return 1;
}

std::optional<std::vector<Square>> Routes::way(int level, Square from, const std::function<bool(Square)>& goal) const {
    const mazeimage::Level& l = maze_.level(level);
    const int w = l.columns(), h = l.rows();
    auto index = [w](int x, int y) { return (y - 1) * w + (x - 1); };
    std::vector<int> back(static_cast<std::size_t>(w * h), -2), dist(static_cast<std::size_t>(w * h), 1 << 30);
    using Entry = std::pair<int, int>;  // distance, square index
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    back[static_cast<std::size_t>(index(from.x, from.y))] = -1;
    dist[static_cast<std::size_t>(index(from.x, from.y))] = 0;
    open.push({0, index(from.x, from.y)});
    while (!open.empty()) {
        const auto [d0, at0] = open.top();
        open.pop();
        if (d0 > dist[static_cast<std::size_t>(at0)]) continue;
        const Square s{at0 % w + 1, at0 / w + 1};
        if (goal(s)) {
            std::vector<Square> steps;
            for (int at = at0; back[static_cast<std::size_t>(at)] != -1; at = back[static_cast<std::size_t>(at)])
                steps.insert(steps.begin(), Square{at % w + 1, at / w + 1});
            return steps;
        }
        for (int d = 1; d <= 4; ++d) {
            if (!mazeimage::sideOf(l, s.x, s.y, d).passable()) continue;
            int x = s.x, y = s.y;
            mazeimage::stepFrom(x, y, d);
            if (!l.inside(x, y)) continue;
            // The goal square itself may be one the walk would otherwise keep off.
            const int c = goal(Square{x, y}) ? 1 : cost(l, x, y);
            if (c == 0) continue;
            const int at = index(x, y);
            if (d0 + c >= dist[static_cast<std::size_t>(at)]) continue;
            dist[static_cast<std::size_t>(at)] = d0 + c;
            back[static_cast<std::size_t>(at)] = at0;
            open.push({d0 + c, at});
        }
    }
    return std::nullopt;
}

std::vector<Square> Routes::stairs(int level, bool up) const {
    std::vector<Square> out;
    const mazeimage::Level& l = maze_.level(level);
    for (int y = 1; y <= l.rows(); ++y)
        for (int x = 1; x <= l.columns(); ++x)
            if (l.has(x, y, up ? StairsUp : StairsDown)) out.push_back({x, y});
    return out;
}

int Routes::direction(Square from, Square to) {
    if (to.y > from.y) return 1;
    if (to.x > from.x) return 2;
    if (to.y < from.y) return 3;
    return 4;
}

}  // namespace keldar::balance
