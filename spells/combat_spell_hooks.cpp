// Stand-in for the combat spells.
#include "spells/combat_spell_hooks.h"

namespace keldar {

void kelcharCastCombatSpell(vb::Integer, vb::Integer, vb::Integer, vb::Integer) {}

}  // namespace keldar
