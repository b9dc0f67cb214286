#pragma once
// The city windows as the party's procedures reach them.
#include <string>

#include "platform/vb/types.h"

namespace vb {
class Form;
}

namespace keldar {

// The city window when it is loaded, else null (for kelSetCurrentForm).
vb::Form* kelCityWindow();
// Shows the city window (not modal): the party arrives in town.
void kelShowCityWindow();
// UpdateCharData(request) of the store, confinement store, morgue, guild and bank windows, in this
// order, each only when loaded.
void kelUpdateCityServiceWindows(const std::string& request);
// Closes the store, confinement store, bank, morgue, guild, seer and tavern windows that are open
// (each saves its place).
void kelCloseCityServiceWindows();
// A city window's key: in a combo box or text box only the tab-page keys (a key they handle is
// swallowed), elsewhere the general key handler.
void kelCityWindowKeyDown(vb::Form& form, vb::Integer& KeyCode, vb::Integer& Shift);
// UpdateCharData(request) of the bank window when it is loaded.
void kelUpdateBankWindow(const std::string& request);

}  // namespace keldar
