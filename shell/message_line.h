#pragma once
#include <string>

namespace keldar {

// Posts a line to the message window while a game runs; outside a game the message is dropped.
void kelAddMessage(const std::string& text);

}  // namespace keldar
