#pragma once
// What wears a party member down on each ailment tick: water and quicksand, lava, poison, disease,
// paralysis, companion binding, old age and the check for death; then the effect of the party's
// square on every member, living or dead.
#include "platform/vb/types.h"

namespace keldar {

// The living member's steps for position c. c drops by one when the member died (the tick visits
// the position again; a member taken out of the party lets the next one move in). Returns false
// when the member died, so the square effect waits for the next visit.
bool kelmazAfflictMember(vb::Integer& c);
// The square effect of kind (8 heal, 9 restore spell points, 10 hurt, 11 drain) and value.
void kelmazSquareEffect(vb::Integer c, vb::Integer kind, vb::Integer value);

}  // namespace keldar
