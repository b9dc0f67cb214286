#pragma once
// The automap KDATA8.KEL: what the players have learnt of the maze, shared by every party.
//
// Random access, 10-byte records:
//   1                          the version stamp "0.97b" (an Integer length, then the characters)
//   2                          Integer: the deepest level reached with the level known
//   3                          Integer: the deepest level entered, lost or not
//   (L - 1) * R * C + n + 3    Long: the mask of square index n of level L
// A mask uses the bit numbers of SquareFlags for what is known of a square, plus the two below.
#include "dungeon/maze_file.h"

namespace keldar {

namespace AutoMapBits {
constexpr Integer Annotation = 26;
constexpr Integer Visited = 28;
}  // namespace AutoMapBits

constexpr Long kAutoMapDeepestKnownRecord = 2;
constexpr Long kAutoMapDeepestEnteredRecord = 3;

extern Integer giAutoMapFile;

// Opens the automap file once (it then stays open) and brings an old stamp up to date. False when
// the file cannot be opened or stamped.
bool kelmazOpenAutoMap();
// The record of square (x, y) of a level. Raises "Overflow" past record 32767 and "Subscript out
// of range" for a square outside the loaded level.
Long kelmazAutoMapRecord(Integer level, Integer x, Integer y);
// The mask of square (x, y) on the leader's level; 0 in the city or below the maze's last level.
Long kelmazGetAutoMapValue(Integer x, Integer y);
// Writes the mask of square (x, y) on the leader's level, except in the city, below the maze's
// last level or while any of the leader's lost flags is set. True.
bool kelmazPutAutoMapValue(Integer x, Integer y, Long mask);
// Tells the acting character that it is lost (nothing for any other character).
void kelmazReportLost(Integer character);

}  // namespace keldar
