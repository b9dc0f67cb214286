#pragma once
// The key queue of the general key handler: keys kept to be replayed into the window that opens
// next. The general key handler fills it and replays it; until that handler lands the queue stays
// empty and the replay does nothing.
#include "platform/vb/types.h"

namespace keldar {

// Keys waiting in the queue.
extern vb::Integer giKeyQueueCount;

// Replays the oldest queued key into the focused window and takes it off the queue. Stand-in:
// takes it off the queue only.
void kelSendQueuedKey();

}  // namespace keldar
