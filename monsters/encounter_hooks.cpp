// Stand-in for the encounter set-up.
#include "monsters/encounter_hooks.h"

namespace keldar {

void monCheckGroupInfo(vb::Integer) {}

}  // namespace keldar
