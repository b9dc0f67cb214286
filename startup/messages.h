#pragma once
// The message window's line as the rules post it.
#include <functional>
#include <string>

namespace keldar {

// Posts a line to the message window while a game runs; outside a game the message is dropped.
void kelAddMessage(const std::string& text);
// Tests: every line kelAddMessage posts is also handed to the recorder (an empty one: none).
void kelSetMessageRecorder(std::function<void(const std::string&)> recorder);

}  // namespace keldar
