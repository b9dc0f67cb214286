#pragma once
// The one way every spell is cast: the check, the item charge of a queued item spell, the routing
// to the combat spells or an effect family, the target prompts and the closing payment and message.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// True while a cast runs; a cast started meanwhile (from a window event under a prompt) is ignored.
extern bool gbCastingSpell;

// spell: a position in gudtSpells, or 1000 + position for an item's spell. level above 0: cast at
// that level and pay no spell points. companion -1: the character casts; 0-3: that companion of
// the caster. -1 when the cast ran to its end, 0 when it stopped before (nothing paid).
vb::Integer kelcharCastSpell(vb::Integer caster, vb::Integer spell, vb::Integer level, vb::Integer companion);

}  // namespace keldar
