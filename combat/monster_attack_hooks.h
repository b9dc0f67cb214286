#pragma once
// What the arrival and the room change need of the monsters' strikes. The body in
// monster_attack_hooks.cpp stands in until the combat round issue lands kelmulMonsterAttack in
// combat/: it then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// The room's hostile monsters strike the party: mode 1 first strike on arrival (every group),
// mode 2 a parting strike as the party leaves (each live group may hit one member). Stand-in:
// nothing.
void kelmulMonsterAttack(vb::Integer mode);

}  // namespace keldar
