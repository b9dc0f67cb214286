#include "tools/balance/routes.h"

#include <deque>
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

bool Routes::walkable(const mazeimage::Level& l, int x, int y) const {
    const Long m = l.mask(x, y);
    for (Bit b : {Rock, Pit, Chute, Teleporter, RandomTeleporter, Water, Quicksand, Lava, Rotator, FaceNorth, FaceEast,
                  FaceSouth, FaceWest})
        if (has(m, b)) return false;
    return true;
}

std::optional<std::vector<Square>> Routes::way(int level, Square from, const std::function<bool(Square)>& goal,
                                               const std::function<bool(int)>& avoid) const {
    const mazeimage::Level& l = maze_.level(level);
    const int w = l.columns(), h = l.rows();
    auto index = [w](int x, int y) { return (y - 1) * w + (x - 1); };
    std::vector<int> back(static_cast<std::size_t>(w * h), -2);
    std::deque<Square> open{from};
    back[static_cast<std::size_t>(index(from.x, from.y))] = -1;
    while (!open.empty()) {
        const Square s = open.front();
        open.pop_front();
        if (goal(s)) {
            std::vector<Square> steps;
            for (int at = index(s.x, s.y); back[static_cast<std::size_t>(at)] != -1; at = back[static_cast<std::size_t>(at)])
                steps.insert(steps.begin(), Square{at % w + 1, at / w + 1});
            return steps;
        }
        for (int d = 1; d <= 4; ++d) {
            if (!mazeimage::sideOf(l, s.x, s.y, d).passable()) continue;
            int x = s.x, y = s.y;
            mazeimage::stepFrom(x, y, d);
            if (!l.inside(x, y) || back[static_cast<std::size_t>(index(x, y))] != -2) continue;
            const Square next{x, y};
            // The goal square itself may be one the walk would otherwise keep off.
            if (!goal(next)) {
                if (!walkable(l, x, y)) continue;
                if (avoid && l.at(x, y).Area != l.at(s.x, s.y).Area && avoid(l.at(x, y).Area)) continue;
            }
            back[static_cast<std::size_t>(index(x, y))] = index(s.x, s.y);
            open.push_back(next);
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
