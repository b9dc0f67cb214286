#pragma once
// Small mazes for the maze tests, and the files the start-up derives from a maze (mirror,
// automap, room file) laid out as the start-up's creators lay them out.
#include <string>

#include "tools/mazebuild/maze_model.h"

namespace keldar::test {

// A maze the check accepts: `levels` open 30 x 30 levels with areas 0 to 18 (rows of squares),
// stairs up at the entrance (17, 19) of level 1 and stairs down at (stairsDownX(L), 5) of every
// level L but the last, landing on stairs up; level 1's are at (5, 5), level 2's at (7, 5).
mazetools::Maze validMaze(int levels = 2);
int stairsDownX(int level);
// Walls off one square on all four sides.
void wallIn(mazetools::Level& level, int x, int y);

// Writes DATA/KDATA11.KEL, and from it DATA/KDATA36.KEL and DATA/KDATA8.KEL, and an empty
// DATA/KDATA10.KEL, into the game folder at gsBasePath.
void installMaze(const mazetools::Maze& maze);

}  // namespace keldar::test
