#include "monsters/monster_state.h"

namespace keldar {

vb::Array<vb::Integer> giPrevLevel;

}  // namespace keldar
