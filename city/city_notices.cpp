/*
 * Turns each call about a city window into a notice sent through kelNotices(), so callers need no
 * window code; the two update calls pass their request along as a number.
 */
#include "city/city_notices.h"

#include "startup/notices.h"

namespace keldar {

void kelShowCityWindow() { kelNotices().notify(Notice::CityWindow, {}); }

void kelMakeCityWindowCurrent() { kelNotices().notify(Notice::CityWindowCurrent, {}); }

void kelUpdateCityServiceWindows(CharDataRequest request) {
    kelNotices().notify(Notice::CityServiceWindows, {static_cast<vb::Long>(request)});
}

void kelUpdateBankWindow(CharDataRequest request) {
    kelNotices().notify(Notice::BankWindow, {static_cast<vb::Long>(request)});
}

void kelFocusCurrentWindow() { kelNotices().notify(Notice::CurrentWindowFocused, {}); }

}  // namespace keldar
