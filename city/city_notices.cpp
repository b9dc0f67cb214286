#include "city/city_notices.h"

#include "startup/notices.h"

namespace keldar {

void kelShowCityWindow() { kelNotices().notify(Notice::CityWindow, {}); }

void kelMakeCityWindowCurrent() { kelNotices().notify(Notice::CityWindowCurrent, {}); }

void kelUpdateCityServiceWindows(const std::string& request) {
    kelNotices().notify(Notice::CityServiceWindows, {{}, request});
}

void kelUpdateBankWindow(const std::string& request) { kelNotices().notify(Notice::BankWindow, {{}, request}); }

void kelFocusCurrentWindow() { kelNotices().notify(Notice::CurrentWindowFocused, {}); }

}  // namespace keldar
