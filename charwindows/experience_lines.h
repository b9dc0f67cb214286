#pragma once
// How far a character is from its next guild level: the two lines under the party window's rows
// and the level and quest messages of the F5 request.
#include "platform/vb/types.h"

namespace keldar {

// Section 9: the party window's experience line for the character; section 10: its gold line; any
// other section does nothing (and so does a closed party window).
void kelcharShowExpNeeded(vb::Integer character, vb::Integer section);
// Posts the acting character's level line and, when its current guild set a quest, the quest line.
void kelcharShowExpQuest();

}  // namespace keldar
