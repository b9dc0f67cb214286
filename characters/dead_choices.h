#pragma once
// A character found without hits or with a fatal status. A member of a larger party is only tidied
// up; a lone character gets the dead screen with its ways back: a raise offered by another
// character, the morgue in the city, waiting for rescue in the dungeon, or another character.
#include "platform/vb/types.h"

namespace keldar {

void kelcharIsDead(vb::Integer character);
// Saves the revived character and goes on in the city window (level below 1) or the dungeon window.
void kelcharResume(vb::Integer character);
// The morgue's fee for raising a character of those maximum hits, rounded down.
vb::Long kelMorgueFee(vb::Integer maxHits);

}  // namespace keldar
