/*
 * Defines the state shared by the room store and the display.
 */
#include "monsters/monster_state.h"

namespace keldar {

vb::Array<vb::Integer> giPrevLevel;
bool gbOpeningChest = false;
bool gbShowingMonsters = false;
bool gbShowingMood = false;
bool gbShowingChest = false;

}  // namespace keldar
