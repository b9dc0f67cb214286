// Stand-in for the key queue, which the general key handler completes.
#include "shell/key_queue.h"

namespace keldar {

vb::Integer giKeyQueueCount = 0;

// Stand-in: the key is taken off the queue; sending it to the window is the key handler's.
void kelSendQueuedKey() {
    if (giKeyQueueCount > 0) --giKeyQueueCount;
}

}  // namespace keldar
