#pragma once
// What the party and world time need of the city windows and stores. The bodies in
// city_window_hooks.cpp stand in until the city hub and its services land.
#include <string>

#include "platform/vb/types.h"

namespace vb {
class Form;
}

namespace keldar {

// The city window frmCityMain, for kelSetCurrentForm; null until it exists.
vb::Form* kelCityWindow();
// Shows the city window (not modal). Stand-in: nothing.
void kelShowCityWindow();
// UpdateCharData(request) of the store, confinement store, morgue, guild and bank windows, in this
// order, each only when loaded. Stand-in: nothing (none exists yet).
void kelUpdateCityServiceWindows(const std::string& request);
// UpdateCharData(request) of the bank window when it is loaded. Stand-in: nothing.
void kelUpdateBankWindow(const std::string& request);
// Days pass for the General Store's stock and for the confinement store's. Stand-ins: nothing.
void kelReplenishStore(vb::Integer days);
void kelReplenishCStore(vb::Integer days);

}  // namespace keldar
