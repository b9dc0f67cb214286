#pragma once
// What the city window needs of the companion store window frmCityCStore. The bodies
// in store_window_hooks.cpp stand in until that window lands (and then this file goes).
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Shows the companion store "Confinement & Holding" modeless and brings it to the front (only the
// latter when it is open); closes it when it is open. Stand-ins: nothing.
void kelShowCompanionStoreWindow();
void kelCloseCompanionStoreWindow();
// Its UpdateCharData(request) when it is open. Stand-in: nothing.
void kelUpdateCompanionStoreWindow(const std::string& request);

}  // namespace keldar
