#pragma once
// A whole maze in memory, as the maze file holds it: the maze builder fills it from the level
// sources and packs it into the file's bytes; the maze check, the renderer and the dump read it
// back from those bytes.
#include <string>
#include <vector>

#include "dungeon/maze_file.h"

namespace keldar::mazeimage {

struct Level {
    std::string name;  // from the level's source; not stored in the maze file
    LevelHeader header;
    std::vector<MazeSquare> squares;  // square index n at element n - 1
    std::vector<MazeArea> areas;      // areas 0 to H
    std::vector<MazeTeleporter> teleporters;
    std::vector<MazeChute> chutes;

    int rows() const { return header.Rows; }
    int columns() const { return header.Columns; }
    bool inside(int x, int y) const { return x >= 1 && x <= columns() && y >= 1 && y <= rows(); }
    MazeSquare& at(int x, int y) { return squares[static_cast<std::size_t>((y - 1) * rows() + x - 1)]; }
    const MazeSquare& at(int x, int y) const { return squares[static_cast<std::size_t>((y - 1) * rows() + x - 1)]; }
    Long mask(int x, int y) const { return SquareFlags::toMask(at(x, y).Flags); }
    bool has(int x, int y, SquareFlags::Bit b) const { return SquareFlags::has(mask(x, y), b); }
    void set(int x, int y, SquareFlags::Bit b, bool on = true);
    // A fresh level of the given size: every square plain floor in area 0, with the outer east
    // and north sides walled.
    static Level blank(int rows, int columns, int highestArea);
};

struct Maze {
    std::vector<Level> levels;  // level L at element L - 1
    int levelCount() const { return static_cast<int>(levels.size()); }
    Level& level(int l) { return levels[static_cast<std::size_t>(l - 1)]; }
    const Level& level(int l) const { return levels[static_cast<std::size_t>(l - 1)]; }
};

// What bounds a side of a square: the stored bits of the square that holds the side (the edge of
// the level is a wall). Directions: 1 north, 2 east, 3 south, 4 west.
struct Side {
    bool edge = false;
    bool wall = false;
    bool door = false;
    bool secret = false;
    // A wall bit blocks whatever the door bits say.
    bool passable() const { return !edge && !wall; }
};
Side sideOf(const Level& level, int x, int y, int direction);
// The square a step in a direction reaches (it may lie outside the level).
void stepFrom(int& x, int& y, int direction);

// A fault found in a maze: its level (0 for the whole file), square (0, 0 for none), the rule it
// breaks and what is wrong.
struct Problem {
    int level = 0;
    int x = 0;
    int y = 0;
    std::string rule;
    std::string text;
};
// "level 3 (12, 7): stairs down: ..."
std::string describe(const Problem& p);

// The maze file's bytes: record 1, the level pointers, then the level blocks one after the other.
// The header's counts follow the records each level holds.
std::string packMaze(const Maze& maze);
// The maze the bytes hold. Faults of the file's structure (a level count out of range, pointers
// that do not increase, blocks that overlap, a file too short for what it claims) are added to
// problems under the rule "file"; the levels read before a fault are kept.
Maze unpackMaze(const std::string& bytes, std::vector<Problem>& problems);

}  // namespace keldar::mazeimage
