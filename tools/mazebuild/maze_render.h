#pragma once
// A level drawn as text for review: the map in the sources' symbols with rulers, the areas as a
// grid, and the teleporters, chutes and contents as lists.
#include <string>

#include "tools/mazebuild/maze_model.h"

namespace keldar::mazetools {

// The map alone, in the sources' map format (posts, sides and square symbols), and the legend
// lines for squares whose features no single symbol shows.
std::string renderMap(const Level& level, std::string* legendLines = nullptr);
// The full review text of level `number`.
std::string renderLevel(const Level& level, int number);

}  // namespace keldar::mazetools
