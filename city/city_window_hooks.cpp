// The city windows' and stores' calls, stand-ins until the city hub and its services land.
#include "city/city_window_hooks.h"

namespace keldar {

vb::Form* kelCityWindow() { return nullptr; }
void kelShowCityWindow() {}
void kelUpdateCityServiceWindows(const std::string&) {}
void kelUpdateBankWindow(const std::string&) {}
void kelReplenishStore(vb::Integer) {}
void kelReplenishCStore(vb::Integer) {}

}  // namespace keldar
