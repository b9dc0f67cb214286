/*
 * Builds small mazes in memory and writes a maze to the game folder together with the files
 * derived from it. validMaze stacks open levels whose stairs meet because both ends take their
 * column from stairsDownX; tests then alter the result and may pass it to installMaze, which needs
 * gsBasePath set and its DATA folder present.
 */
#include "tests/maze/maze_fixtures.h"

#include "platform/vb/vb.h"
#include "startup/globals.h"

namespace keldar::test {

using namespace mazetools;
using namespace SquareFlags;

// Gives 5, 7, up to 27 for level 12, then 5 again, so it stays within 30 columns and neighbouring
// levels differ: stairs up and down never share a square.
int stairsDownX(int level) { return (level - 1) % 12 * 2 + 5; }

Maze validMaze(int levels) {
    Maze m;
    for (int l = 1; l <= levels; ++l) {
        Level lv = Level::blank(30, 30, 18);
        for (int y = 1; y <= 30; ++y)
            for (int x = 1; x <= 30; ++x) lv.at(x, y).Area = static_cast<Integer>(y <= 18 ? y : 0);
        if (l == 1) lv.set(17, 19, StairsUp);
        else lv.set(stairsDownX(l - 1), 5, StairsUp);
        if (l < levels) lv.set(stairsDownX(l), 5, StairsDown);
        m.levels.push_back(lv);
    }
    return m;
}

// The south and west walls are stored on the neighbouring squares; at the level's edge there is no
// neighbour to mark.
void wallIn(Level& lv, int x, int y) {
    if (y < lv.rows()) lv.set(x, y, UpperWall);
    if (x < lv.columns()) lv.set(x, y, RightWall);
    if (y > 1) lv.set(x, y - 1, UpperWall);
    if (x > 1) lv.set(x - 1, y, RightWall);
}

void installMaze(const Maze& maze) {
    std::string data = gsBasePath + "DATA\\";
    writeMazeFile(vb::hostPath(data + "KDATA11.KEL"), maze);
    // The mirror: the level count, one position a level, then every level's squares.
    int n = maze.levelCount();
    int f = vb::FreeFile();
    vb::Open(data + "KDATA36.KEL", vb::Mode::Binary, f);
    vb::Put(f, 1, static_cast<Integer>(n));
    // The count takes bytes 1 and 2 and the four-byte positions start at 3, so with two levels the
    // squares begin at byte 11.
    Long p = 4 * n + 3;
    for (int l = 1; l <= n; ++l) {
        vb::Put(f, 4 * l - 1, p);
        for (const MazeSquare& sq : maze.level(l).squares) {
            vb::Put(f, p, sq);
            p += 14;
        }
    }
    vb::Close(f);
    // The automap: the stamp, the two deepest-level marks, a zero mask for every square.
    f = vb::FreeFile();
    vb::Open(data + "KDATA8.KEL", vb::Mode::Random, f, 10);
    vb::Put(f, 1, std::string("0.97b"));
    vb::Put(f, 2, Long{1});
    vb::Put(f, 3, Long{1});
    Long r = 4;
    for (const Level& lv : maze.levels)
        for (std::size_t i = 0; i <= lv.squares.size(); ++i) vb::Put(f, r++, Long{0});
    vb::Close(f);
    f = vb::FreeFile();
    vb::Open(data + "KDATA10.KEL", vb::Mode::Random, f, 34);
    vb::Put(f, 1, static_cast<Integer>(n));
    vb::Close(f);
}

}  // namespace keldar::test
