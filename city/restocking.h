#pragma once
// The stores live on while the party is away: for the days that pass, customers buy from the stock
// and deliveries add to it, limited by how deep the party has been. Each call saves its stock file.
#include "platform/vb/types.h"

namespace keldar {

// The General Store's stock (gudtStoreStock, KDATA6.KEL).
void kelReplenishStore(vb::Integer days);
// The confinement store's creatures (gudtCStoreStock, KDATA15.KEL).
void kelReplenishCStore(vb::Integer days);

}  // namespace keldar
