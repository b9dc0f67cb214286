#pragma once
// The reviewable sources of the maze (content/maze/): one text file per level, a map drawn as a
// grid of squares and sides with a side table of areas, teleporters, chutes and square contents.
// content/maze/README.md describes the format.
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "dungeon/maze_render.h"
#include "tools/mazebuild/maze_model.h"

namespace keldar::mazetools {

// A fault in a source file, with the line it was found on (0 for the file as a whole).
struct SourceError : std::runtime_error {
    SourceError(std::string file, int line, std::string text);
    std::string file;
    int line;
    std::string text;  // what is wrong, without the place
};

struct LevelSource {
    int number = 0;
    Level level;
};

// The level a source describes. Throws SourceError.
LevelSource parseLevelSource(const std::string& text, const std::string& fileName);
// The levels in order; their numbers must run from 1 without a gap. Throws SourceError.
Maze assembleMaze(std::vector<LevelSource> levels);

// The maze's texts (content/maze/texts.txt, compiled with the other text files into KDATA32.KEL):
// a line "@12" starts text 12, the lines up to the next such line are its words, joined by single
// blanks; lines that begin with "#" are comments. The check needs the numbers. Throws SourceError.
std::map<int, std::string> parseTexts(const std::string& text, const std::string& fileName);
// The numbers of the non-empty texts of an indexed text file's bytes (empty on a damaged file).
std::set<int> indexedTextNumbers(const std::string& bytes);

}  // namespace keldar::mazetools
