// The objects window's pages not built yet, stand-ins until they land.
#include "charwindows/objects_window_hooks.h"

namespace keldar {

void kelcharShowCharry() {}
void kelcharShowCompanions(vb::Integer) {}

}  // namespace keldar
