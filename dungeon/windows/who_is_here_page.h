#pragma once
// The character sheet's "who is here" page: one row per character kelmazRoomRoster lists.
#include "platform/vb/types.h"

namespace keldar::views {

void kelmazShowRoomList(vb::Integer mode);

}  // namespace keldar::views
