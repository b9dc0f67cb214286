#pragma once
// Paying a price, as the town's services call it. The body in payment_hooks.cpp stands in until the
// character rules land with their own (and then this file goes).
#include "platform/vb/types.h"

namespace keldar {

// Pays for the acting character: from gold on hand when it covers the amount, else from hand and
// bank together (amount then becomes the part the bank paid); false, changing nothing, when both
// fall short. Stand-in: exactly that, without redrawing the gold line.
bool kelcharPayGold(vb::Long& amount);

}  // namespace keldar
