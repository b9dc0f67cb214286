// Stand-in for the encounter set-up.
#include "monsters/encounter_hooks.h"

namespace keldar {

void monCheckGroupInfo(vb::Integer) {}
bool monCheckGroupRegen(vb::Integer) { return false; }
bool monGenerateGroups(vb::Integer, vb::Integer, vb::Integer) { return false; }

}  // namespace keldar
