#pragma once
// The party hears the monsters of nearby rooms: one random direction a tick, up to two squares,
// walls stop the sound, doors muffle it, and the facing picks the speakers.
#include "platform/vb/types.h"

namespace keldar {

void kelmazHearSounds();

}  // namespace keldar
