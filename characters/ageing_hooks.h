#pragma once
// Ageing and the clearing of effects, as the arrival in town calls them. The bodies in
// ageing_hooks.cpp stand in until the party's ageing lands (and then this file goes).
#include "platform/vb/types.h"

namespace keldar {

// Ages a character by the days, or with healing -1 and no days heals it by rest and ages it by the
// healing time; days passing for the leader also pass for the world. Stand-in: the hits are raised
// to the maximum, nobody ages and no time passes.
void kelcharAddAge(vb::Integer show, vb::Integer character, vb::Integer days, vb::Integer healing);
// Clears the timed conditions, effect counters and spell effects. Stand-in: nothing.
void kelcharClearEffects(vb::Integer character);

}  // namespace keldar
