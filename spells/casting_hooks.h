#pragma once
// What the item procedures need of the spell caster. The bodies in casting_hooks.cpp stand in
// until the caster lands in spells/: it then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// Casts the spell at once (fromItem -1: from an item, which pays no spell points); 0 when nothing
// was cast. Stand-in: 1 (cast, with no effect).
vb::Integer kelcharCastSpell(vb::Integer character, vb::Integer spell, vb::Integer level, vb::Integer fromItem);

}  // namespace keldar
