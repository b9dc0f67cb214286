#pragma once
// A member's companions strike in a hostile round, and sometimes strike the party instead.
#include "platform/vb/types.h"

namespace keldar {

// The owner's living companions attack the room's monsters, one after another.
void monCompanionsAttack(vb::Integer owner, vb::Integer& room);
// kind 0 breath, 1 spell, 2 spit and blow: 0 when the attack stays on the monsters, else the party
// slot struck + 1 (never the owner's own).
vb::Integer monAccidentChance(vb::Integer owner, vb::Integer& monster, vb::Integer& kind);
// -1: the member itself is struck; else the companion slot struck instead.
vb::Integer monPickCompanion(vb::Integer member);

}  // namespace keldar
