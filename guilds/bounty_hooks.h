#pragma once
// What world time needs of the bounties. The body in bounty_hooks.cpp stands in until the bounty
// generator lands.
#include "platform/vb/types.h"

namespace keldar {

// As the days pass, makes new random bounties and trims the list. Stand-in: nothing.
void kelGenerateBounties(vb::Integer days);

}  // namespace keldar
