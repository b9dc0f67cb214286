#include "startup/messages.h"

#include "characters/game_state.h"
#include "startup/error_reporter.h"
#include "startup/notices.h"

namespace keldar {

namespace {
std::function<void(const std::string&)> gMessageRecorder;
}

void kelSetMessageRecorder(std::function<void(const std::string&)> recorder) { gMessageRecorder = std::move(recorder); }

void kelAddMessage(const std::string& text) {
    if (!gbInGame) return;
    if (gMessageRecorder) gMessageRecorder(text);
    kelGuard("MAINMOD2:kelAddMessage", "!", [&] { kelNotices().message(text); });
}

}  // namespace keldar
