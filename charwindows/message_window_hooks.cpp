// Placeholder for the message window, which the character windows complete.
#include "charwindows/message_window_hooks.h"

namespace keldar {

MessageWindowRef kelMessageWindow() { return {}; }

}  // namespace keldar
