#pragma once
// What the first-person view needs of the monster display. The bodies in
// monster_display_hooks.cpp stand in until the monster-display issue lands them in monsters/: it
// then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// Stretches the final adversary's 200 x 200 surface ghMonsterDC over the dungeon window's view
// box in place of the composed view. Stand-in: nothing, so the box keeps what it showed.
void monShowSpecialView(vb::Integer monsterCode);

}  // namespace keldar
