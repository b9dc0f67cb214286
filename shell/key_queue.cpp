// Stand-in for the key queue, which the general key handler completes.
#include "shell/key_queue.h"

namespace keldar {

vb::Integer giKeyQueueCount = 0;

void kelSendQueuedKey() {}

}  // namespace keldar
