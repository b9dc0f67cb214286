#pragma once
// Time in the game is the characters' age, in whole days. Healing in town costs days in
// proportion to the missing hits; the days the leader heals (or waits) pass in the world.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Ages the character by the days; with healing -1 and 0 days it heals the character and ages it by
// the healing time. The leader's healing days pass in the world. A non-zero show posts the line.
void kelcharAddAge(vb::Integer show, vb::Integer character, vb::Integer days, vb::Integer healing);
// Clears the conditions (a paralysis through its release), the spell-given resistances and the
// spell effects.
void kelcharClearEffects(vb::Integer character);
// "7 day(s)", "2 week(s)", "3 week(s) and 2 day(s)".
std::string kelAgeSpanText(long days);

}  // namespace keldar
