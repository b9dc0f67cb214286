#pragma once
// The main menu as code outside the windows reaches it.
#include <string>

namespace keldar {

// Shows the main menu (loading it when it is not loaded).
void kelShowMainMenu();

// The welcome text of the first start.
std::string kelWelcomeText();

}  // namespace keldar
