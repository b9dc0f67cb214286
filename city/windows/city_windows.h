#pragma once
// The city windows as the other windows reach them.
#include <string>

#include "city/city_notices.h"
#include "platform/vb/types.h"
#include "startup/notices.h"

namespace vb {
class Form;
}

namespace keldar {

// The city window when it is loaded, else null.
vb::Form* kelCityWindow();
// Closes the store, confinement store, bank, morgue, guild, seer and tavern windows that are open
// (each saves its place).
void kelCloseCityServiceWindows();
// A city window's key: in a combo box or text box only the tab-page keys (a key they handle is
// swallowed), elsewhere the general key handler.
void kelCityWindowKeyDown(vb::Form& form, vb::Integer& KeyCode, vb::Integer& Shift);

}  // namespace keldar

// The windows' side of city/city_notices.h.
namespace keldar::views {

void kelShowCityWindow();
void kelMakeCityWindowCurrent();
void kelUpdateCityServiceWindows(CharDataRequest request);
void kelUpdateBankWindow(CharDataRequest request);

}  // namespace keldar::views
