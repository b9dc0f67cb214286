#pragma once
// The ways through the built maze the player walks: the shortest route over the squares from where
// the party stands to a goal, through open sides, doors and secret doors (the party steps through
// all three), around rock and the squares that would move the party, and around the ones that
// hurt or turn it while the detour is short.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dungeon/maze_image.h"

namespace keldar::balance {

struct Square {
    int x = 0, y = 0;
    friend bool operator==(const Square&, const Square&) = default;
};

class Routes {
public:
    // The maze file of the game folder's DATA.
    explicit Routes(const std::string& mazeFile);

    int levels() const { return maze_.levelCount(); }
    const mazeimage::Level& level(int l) const { return maze_.level(l); }
    int areaOf(int level, Square s) const { return maze_.level(level).at(s.x, s.y).Area; }
    int monsterLevel(int level, int area) const;
    // The squares, from the first step to the goal, of the shortest way to a square the goal
    // accepts; an empty way when the party stands on one; none when no way leads there.
    std::optional<std::vector<Square>> way(int level, Square from, const std::function<bool(Square)>& goal) const;
    // The squares with stairs up (down) on a level.
    std::vector<Square> stairs(int level, bool up) const;
    // The direction (1 north, 2 east, 3 south, 4 west) of a step between two squares beside each other.
    static int direction(Square from, Square to);

private:
    int cost(const mazeimage::Level& l, int x, int y) const;
    mazeimage::Maze maze_;
};

}  // namespace keldar::balance
