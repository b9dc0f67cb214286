#pragma once
// Queuing a party slot's next combat action and the text that shows it.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Queues an action for the slot (-1 toggles fight and defend); any queued spell or item spell
// goes, the target group stays.
void kelmulSetCombatAction(vb::Integer slot, vb::Integer action);
// "Fight", "Defend", ..., "Open" while the slot opens the chest, or a queued spell's quoted name.
std::string kelcharGetCombatStatus(vb::Integer slot);

}  // namespace keldar
