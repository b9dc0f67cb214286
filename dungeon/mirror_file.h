#pragma once
// The mirror KDATA36.KEL: the maze's changing layer, a copy of every level's squares from which the
// content of a square (its kind and value) is read and to which items are written.
//
// Byte positions from 1:
//   1                      Integer: the level count N
//   4 * L - 1 (L = 1..N)   Long: position P(L) of level L's first square
//   P(L) + 14 * (n - 1)    MazeSquare of square index n of level L
// P(1) = 4 * N + 3 and P(L + 1) = P(L) + 14 * rows * columns.
#include "dungeon/maze_file.h"

namespace keldar {

// Opens the mirror file into giMirrorFile unless it is open; it then stays open.
void kelmazOpenMirror();

// The byte position of square (x, y) of a level in the open mirror file. Raises "Overflow" when a
// position leaves 16-bit range (at most 2341 squares a level, 8191 levels) and "Subscript out of
// range" for a level the file does not hold or a square outside the loaded level.
Long kelmazMirrorPosition(Integer level, Integer x, Integer y);

// Reads or writes the mirror record of square (x, y) of a level; True on success, otherwise the
// error is reported.
bool kelmazGetMirrorValue(Integer level, Integer x, Integer y, MazeSquare& record);
bool kelmazputMirrorValue(Integer level, Integer x, Integer y, const MazeSquare& record);

}  // namespace keldar
