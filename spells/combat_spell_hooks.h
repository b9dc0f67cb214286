#pragma once
// What the caster needs of the combat spells. The body in combat_spell_hooks.cpp stands in until
// the combat spells land in spells/: they then delete this file.
#include "platform/vb/types.h"

namespace keldar {

// Casts a spell at the room's monsters (or a companion's spell). Stand-in: does nothing.
void kelcharCastCombatSpell(vb::Integer caster, vb::Integer spell, vb::Integer level, vb::Integer companion);

}  // namespace keldar
