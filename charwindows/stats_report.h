#pragma once
// The statistics report's state, shared with the line printer of the shell.
#include "platform/vb/types.h"

namespace keldar {

// -1 while the statistics report is written to CHARSTAT.TXT (only -1 counts).
extern vb::Integer gbWritingStats;

}  // namespace keldar
