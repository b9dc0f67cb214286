#pragma once
// What the city window needs of the two store windows, frmCityStore and frmCityCStore. The bodies
// in store_window_hooks.cpp stand in until those windows land (and then this file goes).
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Shows the General Store modeless and brings it to the front (only the latter when it is open).
// Stand-in: nothing.
void kelShowStoreWindow();
// Closes the General Store when it is open. Stand-in: nothing.
void kelCloseStoreWindow();
// The same for the companion store "Confinement & Holding". Stand-ins: nothing.
void kelShowCompanionStoreWindow();
void kelCloseCompanionStoreWindow();
// Each window's UpdateCharData(request) when it is open. Stand-ins: nothing.
void kelUpdateStoreWindow(const std::string& request);
void kelUpdateCompanionStoreWindow(const std::string& request);

}  // namespace keldar
