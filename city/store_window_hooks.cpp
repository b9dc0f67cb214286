// Stand-ins for the two store windows, which the city services complete.
#include "city/store_window_hooks.h"

namespace keldar {

void kelShowStoreWindow() {}
void kelCloseStoreWindow() {}
void kelShowCompanionStoreWindow() {}
void kelCloseCompanionStoreWindow() {}
void kelUpdateStoreWindow(const std::string&) {}
void kelUpdateCompanionStoreWindow(const std::string&) {}

}  // namespace keldar
