#include "characters/game_state.h"

namespace keldar {

bool gbInGame = false;
vb::Integer giActiveChar = 0;
vb::Integer giCurrentChar = 0;

}  // namespace keldar
