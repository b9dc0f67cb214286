#pragma once
// A level drawn as text for review: the map in the maze sources' symbols with rulers, the areas
// as a grid, and the teleporters, chutes and contents as lists.
#include <map>
#include <string>

#include "dungeon/maze_image.h"

namespace keldar::mazeimage {

// The square symbols of the map drawings, and the feature words a legend line uses for squares
// no single symbol shows.
const std::map<char, Long>& defaultLegend();
const std::map<std::string, SquareFlags::Bit>& featureWords();

// The map alone, in the sources' map format (posts, sides and square symbols), and the legend
// lines for squares whose features no single symbol shows.
std::string renderMap(const Level& level, std::string* legendLines = nullptr);
// The full review text of level `number`.
std::string renderLevel(const Level& level, int number);

}  // namespace keldar::mazeimage
