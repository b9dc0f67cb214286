#pragma once
// The key queue: keys kept to be replayed into the window that has the focus (nothing of the game
// adds to it today; the city window empties it when it loads).
#include "platform/vb/types.h"

namespace keldar {

struct QueuedKey {
    vb::Integer KeyCode = 0;
    vb::Integer Shift = 0;
};

extern vb::Array<QueuedKey> gudtKeyQueue;
// Keys waiting in the queue.
extern vb::Integer giKeyQueueCount;

// Takes the oldest queued key off the queue and types it into the focused window of this program.
void kelSendQueuedKey();
// The send-keys text of a key code and Shift state ("" for none).
std::string kelQueuedKeyText(vb::Integer KeyCode, vb::Integer Shift);

}  // namespace keldar
