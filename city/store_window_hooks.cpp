// Stand-ins for the companion store window, which the city services complete.
#include "city/store_window_hooks.h"

namespace keldar {

void kelShowCompanionStoreWindow() {}
void kelCloseCompanionStoreWindow() {}
void kelUpdateCompanionStoreWindow(const std::string&) {}

}  // namespace keldar
