#pragma once
// The text dump of the monster room file KDATA10.KEL for keldump. 34-byte records: record 1 the
// level count N, record L + 1 level L's group counter, then every room of every level as four
// MonsterGroup records and a RoomHeader record. The rooms per level are the maze's (KDATA11.KEL
// beside the file) or, without it, the group counters, which a new file holds.
#include <string>

#include "startup/data_dump.h"

namespace keldar {

void dumpRoomFile(const std::string& bytes, const DumpContext& context, std::string& out);  // KDATA10

}  // namespace keldar
