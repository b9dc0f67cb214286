#pragma once
// New bounties as the days pass in town: an item, a kill or a live monster asked for, an item, a
// companion or gold offered, in phrases of the graphic server's string table.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Makes a random number of bounties (more for more days, up to 50), trims the list to 31 without
// losing a completed bounty, and saves it.
void kelGenerateBounties(vb::Integer days);

// The worth of an item or monster table entry as a share of the table's largest, 0 to 100.
vb::Integer kelItemWorthRatio(vb::Integer item);
vb::Integer kelMonsterWorthRatio(vb::Integer monster);

}  // namespace keldar
