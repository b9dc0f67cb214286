/*
 * Defines the globals that the character code shares, with their starting values.
 */
#include "characters/game_state.h"

namespace keldar {

bool gbInGame = false;
vb::Integer giActiveChar = 0;
vb::Integer giCurrentChar = 0;
vb::Integer giLoopChar = 0;
vb::Array<vb::Single> gsngSessionStart;

}  // namespace keldar
