#pragma once
// A chute drops whoever falls into it straight down one or more levels, to the same X and Y.
#include "platform/vb/types.h"

namespace keldar {

// Drops gudtCharacters(character) down the chute of its square: it lands on the level below,
// becomes lost on a square never mapped, and takes fall damage unless it levitates. True (-1)
// when the square's chute leads somewhere and the character fell; False (0) when nothing moved.
vb::Integer kelmazFallChute(vb::Integer character);

}  // namespace keldar
