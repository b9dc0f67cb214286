#pragma once
#include "platform/vb/types.h"

namespace keldar {

// Per party slot: element 0 is the party's maze level at the previous step (the room store
// reopens its file when the level changed).
extern vb::Array<vb::Integer> giPrevLevel;
// True while a chest is being opened: the chest display waits for the opening to draw it.
extern bool gbOpeningChest;
// True while a drawing of the monster area runs: the area's repaint waits.
extern bool gbShowingMonsters;
extern bool gbShowingMood;
extern bool gbShowingChest;

}  // namespace keldar
