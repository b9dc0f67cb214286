#pragma once
// Party members hand each other gold, carried items and items from the giver's bank account.
#include "platform/vb/types.h"

namespace keldar {

// Gives plGold (when above 0; never more whole gold than the giver holds) and then the item: a
// carried slot 1 to 39, or the bank slot k passed as -(k + 1). On return item is 0 when a carried
// slot was empty and 1 after a bank item was given. The receiver may identify the item better.
void kelcharGive(vb::Integer& giver, vb::Integer& receiver, vb::Integer& item, vb::Long& gold);

}  // namespace keldar
