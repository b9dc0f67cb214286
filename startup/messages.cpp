/*
 * Forwards message lines and signs of progress to the Notices implementation installed at the time
 * of the call.
 */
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
    // Runs after the in-game test, so a recorder sees no dropped lines. It stands outside the
    // guard, so an error it raises reaches the caller.
    if (gMessageRecorder) gMessageRecorder(text);
    kelGuard("MAINMOD2:kelAddMessage", "!", [&] { kelNotices().message(text); });
}

void kelSetLoadingCaption(const std::string& text) { kelNotices().notify(Notice::LoadingCaption, {{}, text}); }

void kelRepaintWelcomeWindow() { kelNotices().notify(Notice::WelcomeRepaint, {}); }

void kelSetBusyPointer(bool on) { kelNotices().notify(Notice::BusyPointer, {on ? 1 : 0}); }

void kelPause(vb::Single seconds) { kelNotices().pause(seconds); }

}  // namespace keldar
