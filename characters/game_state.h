#pragma once
// Whether a game runs, and which characters act and are shown.
#include "platform/vb/types.h"

namespace keldar {

// True while a game (a party) runs.
extern bool gbInGame;
// The acting character's index in gudtCharacters.
extern vb::Integer giActiveChar;
// The character shown in the character windows.
extern vb::Integer giCurrentChar;
// The loop index over the party shared by the party procedures.
extern vb::Integer giLoopChar;
// Per active character: the timer value play time is counted from (0: from the next update).
extern vb::Array<vb::Single> gsngSessionStart;

}  // namespace keldar
