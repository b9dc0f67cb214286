#pragma once
// What the dungeon window's timers need of the combat round. The bodies in combat_round_hooks.cpp
// stand in until the combat round issue lands them in combat/: it then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// One combat round for the monsters of the room; nothing while a round runs or no monsters are
// left. Stand-in: nothing.
void kelmulInitiateCombatRound(vb::Integer room);
// The ailment tick's companion step: a companion's binding changes by one; it may leave or turn on
// the party. Stand-in: nothing.
void monCheckBinding(vb::Integer character);

}  // namespace keldar
