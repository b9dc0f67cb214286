#pragma once
// Lookups over the monster table shared by the encounter, combat, chronicle and display code.
#include "platform/vb/types.h"

namespace keldar {

// (type, 0) first and (type, 1) last monster of each type in the table; -1 where none.
extern vb::Array2<vb::Integer> giMonsterTypeIndex;

// Builds giMonsterTypeIndex once the monster table is loaded (monsters of a type lie together).
void monIndexMonsterTypes();
// The first monster whose identity code is code, or -1.
vb::Integer monFindByNumber(vb::Integer code);

}  // namespace keldar
