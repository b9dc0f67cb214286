#pragma once
// The place spells: teleport (effect mode 7), displacement (8), the step through the square
// ahead (9) and the detection of rock one (11) or two (38) squares ahead.
#include "platform/vb/types.h"

namespace keldar {

// Casts a place spell of `character` at `level` (0: the caster's own spell level); companion is
// not used. posted becomes true when the outcome has been reported here. -1 when the spell
// counts as cast, 0 when it was refused or cancelled.
vb::Integer kelcharCastSpell2(vb::Integer character, vb::Integer spell, vb::Integer level, vb::Integer companion,
                              bool& posted);

}  // namespace keldar
