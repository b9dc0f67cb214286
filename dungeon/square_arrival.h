#pragma once
// Everything that happens when the party arrives on a square: the room change, lost and found,
// the automap marks, the special squares, the square's text and item, chutes, the party's
// break-up, and the encounter of a new room.
#include "platform/vb/types.h"

namespace keldar {

// The leader's area, and its X and Y, at the end of the last arrival.
extern vb::Integer giPrevRoom;
extern vb::Integer giPrevX;
extern vb::Integer giPrevY;

// Arrival chains (a teleporter or chute landing on another) stop with an error after this many.
inline constexpr int kMaxArrivalDepth = 8;

// Applies the arrival on the leader's square. previousLevel: the level of the last check (the
// leader's, or the old level a caller that changed the level stored in giLoadedLevel). With noTrap
// not 0 (the take command refreshing the square) pits and chutes do nothing.
void kelmazCheckStep(vb::Integer previousLevel, vb::Integer noTrap);

}  // namespace keldar
