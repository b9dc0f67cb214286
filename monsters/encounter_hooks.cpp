// Stand-in for the encounters, which the monsters subsystem completes.
#include "monsters/encounter_hooks.h"

namespace keldar {

vb::Integer monCountMonsters() { return 0; }

}  // namespace keldar
