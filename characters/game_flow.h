#pragma once
// What a game keeps of itself while it runs and when it ends: the members' play time and the leader
// remembered for the next start.
#include "platform/vb/types.h"

namespace keldar {

// The leader is remembered for the next start when its "Preload Char." option is on, or forgotten
// when "Character" names it.
void kelRememberLeader();
// Adds the time since the last pass to the members' play time (not while minimized).
void kelcharUpdatePlayTime();

// The play-time counter of Character::Counters, in seconds.
constexpr long kPlayTimeCounter = 5;
// The leader's option word "Preload Char.".
constexpr long kPreloadOption = 3;

}  // namespace keldar
