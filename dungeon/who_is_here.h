#pragma once
// Who else is in the party's room: stored characters, alive or dead bodies, counted from the
// roster; the dungeon window's room label and the notices after entering a room.
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

// Mode 0: counts the party's room and writes the room label; 1: the party's room, listed on the
// character sheet's "Area Look" page; 3: every stored character, listed. Returns the bodies when
// bodiesOnly is not 0, else everyone present plus the bodies.
vb::Integer kelmazLookAround(vb::Integer mode, vb::Integer bodiesOnly);
// The roster entries a mode lists, in roster order: the party's room for 0 and 1, everyone for 3.
std::vector<long> kelmazRoomRoster(vb::Integer mode);
// The notices for dead bodies and other characters in the party's room.
void kelmazReportOthers();

}  // namespace keldar
