/*
 * Stands in for the windows while the rules are tested. Calls that tell something are appended to
 * vectors in the order they arrive, for the test to inspect through count, saw or the vectors
 * themselves. Calls that ask something are answered from values the test set beforehand, with a
 * fixed default when there is none.
 */
#include "tests/support/rules/recording_notices.h"

#include <algorithm>

namespace keldar::test {

int RecordingNotices::count(Notice what) const {
    return static_cast<int>(std::count_if(seen.begin(), seen.end(), [&](const Seen& s) { return s.what == what; }));
}

bool RecordingNotices::saw(Notice what, std::initializer_list<vb::Long> leading) const {
    return std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
        // The size check comes first because std::equal would read past a shorter args.n. Leading
        // {3, 7} matches numbers 3, 7, 1 but not 3 alone; an empty list matches on the kind only.
        return s.what == what && leading.size() <= s.args.n.size() &&
               std::equal(leading.begin(), leading.end(), s.args.n.begin());
    });
}

void RecordingNotices::clear() {
    seen.clear();
    messages.clear();
    combatLines.clear();
    sounds.clear();
    questions.clear();
    pauses.clear();
}

void RecordingNotices::notify(Notice what, const NoticeArgs& args) { seen.push_back({what, args}); }
void RecordingNotices::message(const std::string& text) { messages.push_back(text); }
void RecordingNotices::combatLine(const std::string& text, vb::Integer type) { combatLines.emplace_back(text, type); }
void RecordingNotices::sound(const SoundCue& cue) { sounds.push_back(cue); }

QuestionAnswer RecordingNotices::ask(const Question& question) {
    questions.push_back(question);
    // The question is recorded even when no answer is left.
    if (answers.empty()) return {true, {}};
    QuestionAnswer a = std::move(answers.front());
    answers.pop_front();
    return a;
}

void RecordingNotices::pause(vb::Single seconds) { pauses.push_back(seconds); }

vb::Long RecordingNotices::query(Query what) {
    auto it = facts.find(what);
    return it == facts.end() ? 0 : it->second;
}

ItemPlace RecordingNotices::itemPlace() { return place; }

std::string RecordingNotices::serverString(vb::Integer number) {
    auto it = serverStrings.find(number);
    return it == serverStrings.end() ? std::string() : it->second;
}

}  // namespace keldar::test
