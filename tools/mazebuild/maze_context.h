#pragma once
// The files beside the maze that the check compares it with: the texts, the sound table and the
// monster table of a DATA folder, each when present.
#include <string>

#include "tools/mazebuild/maze_check.h"

namespace keldar::mazetools {

CheckContext contextFromData(const std::string& dataFolder);

}  // namespace keldar::mazetools
