#pragma once
// Tying monster groups to the tavern's kill bounties, and telling the party about them.
#include "monsters/room_groups.h"

namespace keldar {

// Mode 0 announces every group that answers a listed bounty; any other mode marks at most one
// group (the first in slot order that an open kill bounty of the leader's level takes).
void monCheckBountyRecognize(vb::Integer mode, RoomGroups& groups);

}  // namespace keldar
