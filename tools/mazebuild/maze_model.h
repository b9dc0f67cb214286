#pragma once
// The maze in memory (dungeon/maze_image.h) as the maze tools use it, and its file.
#include <string>
#include <vector>

#include "dungeon/maze_image.h"

namespace keldar::mazetools {

using namespace mazeimage;

// Writes the maze file (beside the target, then renamed over it, so a failed build never leaves
// half a maze).
void writeMazeFile(const std::string& path, const Maze& maze);
// Reads a maze file; a file that cannot be read is a "file" problem.
Maze readMazeFile(const std::string& path, std::vector<Problem>& problems);

}  // namespace keldar::mazetools
