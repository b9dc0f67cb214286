#pragma once
#include "platform/vb/types.h"

namespace keldar {

// Per party slot: combat rounds left until the member opens the room's chest (-1 none).
extern vb::Array<vb::Integer> giChestCountdown;

}  // namespace keldar
