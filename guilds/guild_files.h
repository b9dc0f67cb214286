#pragma once
// Rewriting the guild spell columns (KDATA22) and one guild master's record (KDATA7).
#include "platform/vb/types.h"

namespace keldar {

// Writes KDATA22 from the spell table: the version text, the spell count, then per spell and guild
// the teaching level and the cost. Errors are reported.
void modUpdateGSFile();
// Writes guild g's master (gudtGuildMasters(g)) to record g + 2 of KDATA7. Raises on failure (the
// caller's handler reports it).
void kelWriteGuildMasterRecord(vb::Integer guild);

}  // namespace keldar
