#pragma once
// A spell cast at the room's monster groups: every combat spell of a character and every spell of
// a companion. Runs inside the caster's gbCastingSpell bracket.
#include "platform/vb/types.h"

namespace keldar {

// Walks the groups from the caster's target group, damaging, killing or charming monsters, pays
// the character's own spell (level 0) and ends the battle when no monster is left.
// companion -1: the character casts; 0-3: that companion of the caster.
void kelcharCastCombatSpell(vb::Integer caster, vb::Integer spell, vb::Integer level, vb::Integer companion);

}  // namespace keldar
