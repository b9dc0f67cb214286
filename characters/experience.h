#pragma once
// Crediting experience (shared by the party, held at the pin value) and completing the monster
// quests of a kill.
#include "platform/vb/types.h"

namespace keldar {

// Credits the amount less 4 % per further party member; amount becomes the reduced award.
// Experience stops at the character's pin field. Tells the player when the character becomes
// pinned or first has enough for its next level.
void kelcharAddExperience(vb::Integer character, vb::Long& amount);
// Completes the monster quest in the current guild of every member that hunted this monster.
void kelcharCheckQuest(vb::Integer monster);

}  // namespace keldar
