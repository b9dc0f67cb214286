#pragma once
#include <string>

namespace keldar {

// Shows a loading step on the welcome window's label while that window is loaded.
void kelSetLoadingCaption(const std::string& text);

}  // namespace keldar
