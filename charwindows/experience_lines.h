#pragma once
// How far a character is from its next guild level: the two lines under the party window's rows
// and the level and quest messages of the F5 request.
#include "characters/character_notices.h"
#include "platform/vb/types.h"

namespace keldar {

// Posts the acting character's level line and, when its current guild set a quest, the quest line.
void kelcharShowExpQuest();

}  // namespace keldar

// The windows' side of kelcharShowExpNeeded (characters/character_notices.h).
namespace keldar::views {

// A closed party window is not opened again.
void kelcharShowExpNeeded(vb::Integer character, vb::Integer section);

}  // namespace keldar::views
