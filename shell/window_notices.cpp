#include "shell/window_notices.h"

#include "charwindows/message_window.h"
#include "dungeon/dungeon_window_calls.h"
#include "shell/message_line.h"
#include "shell/sound_effects.h"

namespace keldar {

// Until the rules send these, they still reach those windows by calling them.
void WindowNotices::notify(Notice, const NoticeArgs&) {}

void WindowNotices::message(const std::string& text) {
    MessageWindowRef w = kelMessageWindow();
    // Until the message window exists there is nothing to show the line in.
    if (!w.window || !w.list) return;
    kelPostMessage(*w.window, *w.list, text);
}

void WindowNotices::combatLine(const std::string& text, vb::Integer type) { kelPostCombatLine(text, type); }

void WindowNotices::sound(const SoundCue& cue) {
    if (cue.queued) views::kelQueueWave(cue.sound, cue.repeat);
    else views::kelPlayWave(cue.sound, cue.repeat, cue.after, cue.left, cue.right);
}

QuestionAnswer WindowNotices::ask(const Question&) { return {true, {}}; }

void WindowNotices::pause(vb::Single) {}

vb::Long WindowNotices::query(Query) { return 0; }

ItemPlace WindowNotices::itemPlace() { return {}; }

std::string WindowNotices::serverString(vb::Integer) { return {}; }

void kelInstallWindowNotices() { kelSetNotices(std::make_shared<WindowNotices>()); }

}  // namespace keldar
