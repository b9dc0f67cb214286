#pragma once
// The text dump of the maze file KDATA11.KEL for keldump: record 1 and the level pointers, then
// every level as a drawing (its squares, sides, areas, teleporters and chutes) followed by its
// header, areas, teleporters, chutes and square contents as "Path=value" lines.
#include <string>

#include "startup/data_dump.h"

namespace keldar {

void dumpMazeFile(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA11

}  // namespace keldar
