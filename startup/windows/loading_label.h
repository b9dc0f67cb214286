#pragma once
// The welcome window's side of kelSetLoadingCaption (startup/messages.h).
#include <string>

#include "startup/messages.h"

namespace keldar::views {

// Sets the welcome window's loading label while that window is loaded.
void kelSetLoadingCaption(const std::string& text);

}  // namespace keldar::views
