#pragma once
// What the party's procedures tell the city windows.
#include "startup/notices.h"

namespace keldar {

// Shows the city window (not modal): the party arrives in town.
void kelShowCityWindow();
// The city window becomes the one the focus returns to.
void kelMakeCityWindowCurrent();
// UpdateCharData(request) of the store, confinement store, morgue, guild and bank windows, in this
// order, each only when loaded.
void kelUpdateCityServiceWindows(CharDataRequest request);
// UpdateCharData(request) of the bank window when it is loaded.
void kelUpdateBankWindow(CharDataRequest request);
// Gives the focus back to the city or dungeon window it returns to; nothing when there is none.
void kelFocusCurrentWindow();

}  // namespace keldar
