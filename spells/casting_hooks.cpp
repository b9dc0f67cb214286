// Stand-ins for the spell caster's procedures.
#include "spells/casting_hooks.h"

namespace keldar {

vb::Integer kelcharCastSpell(vb::Integer, vb::Integer, vb::Integer, vb::Integer) { return 1; }

}  // namespace keldar
