#include "monsters/monster_state.h"

namespace keldar {

vb::Array<vb::Integer> giPrevLevel;
vb::Integer gbOpeningChest = 0;
vb::Integer gbShowingMonsters = 0;
vb::Integer gbShowingMood = 0;
vb::Integer gbShowingChest = 0;

}  // namespace keldar
