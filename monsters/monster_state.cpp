#include "monsters/monster_state.h"

namespace keldar {

vb::Array<vb::Integer> giPrevLevel;
vb::Integer gbOpeningChest = 0;

}  // namespace keldar
