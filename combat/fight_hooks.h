#pragma once
// What the game's start needs of the combat set-up. The body in fight_hooks.cpp stands in until
// the fight set-up lands.
#include "platform/vb/types.h"

namespace keldar {

// While monsters are present, prepares the fight of the slot (-1: every slot). Stand-in: nothing.
void kelmulLoadFight(vb::Integer slot);

}  // namespace keldar
