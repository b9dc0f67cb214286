// Stand-ins for the general key handler, which the shell completes.
#include "shell/key_hooks.h"

namespace keldar {

bool kelcharProcessKey(vb::Integer&, vb::Integer&) { return false; }
bool kelcharProcessTabKey(vb::Integer&, vb::Integer&) { return false; }

}  // namespace keldar
