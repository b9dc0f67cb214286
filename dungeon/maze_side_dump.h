#pragma once
// The text dumps of the maze-side game files for keldump: the automap KDATA8.KEL, the mirror
// KDATA36.KEL and the placed-item file KDATA37.KEL. Where the maze KDATA11.KEL lies beside the
// file, the dump uses its levels: the mirror lists only the squares that differ from the maze,
// and the placed-item file takes its level count from it.
#include <string>

#include "dungeon/maze_image.h"
#include "startup/data_dump.h"

namespace keldar {

void dumpAutoMapFile(const std::string& bytes, const DumpContext& context, std::string& out);     // KDATA8
void dumpMirrorFile(const std::string& bytes, const DumpContext& context, std::string& out);      // KDATA36
void dumpPlacedItemFile(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA37
// The automap notes: KDATA35.KEL the index (count, then level, x, y, text position and length of
// each note), KDATA34.KEL the texts (the same count, then the texts one after another). Each is
// checked against the other where it lies beside.
void dumpAutoMapNoteIndex(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA35
void dumpAutoMapNoteTexts(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA34

// The maze beside a dumped file (context.folder/KDATA11.KEL), read once per context; null when
// there is none or it does not read whole.
const mazeimage::Maze* mazeBeside(const DumpContext& context);

}  // namespace keldar
