#pragma once
// Whether the party stands in another room (area) or on another level than at the last arrival:
// the room left is stored, its hostile monsters strike as the party leaves, and the new area's
// text is read.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The area a mover (teleporter, chute, trap) took the party out of, recorded before the move; -1
// when none.
extern vb::Integer giLastRoom;
// The text of the area the party stands in ("" when it has none).
extern std::string gsAreaText;

// True (-1) when the leader's area or level differs from the last arrival's (or a mover recorded
// giLastRoom) and the new area is set up; False (0) when nothing changed. The combat timer is off
// after a change.
vb::Integer kelmazCheckGroupChange();

}  // namespace keldar
