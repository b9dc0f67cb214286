#pragma once
// Notices for the rules' tests: what the rules tell the windows is kept, what they ask is answered
// from the test's script, and nothing is shown.
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "startup/notices.h"

namespace keldar::test {

class RecordingNotices : public Notices {
public:
    struct Seen {
        Notice what;
        NoticeArgs args;
    };
    std::vector<Seen> seen;
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, vb::Integer>> combatLines;
    std::vector<SoundCue> sounds;
    std::vector<Question> questions;
    std::vector<vb::Single> pauses;
    std::deque<QuestionAnswer> answers;  // given in order; none left: cancelled
    std::map<Query, vb::Long> facts;     // what query() gives (0 when absent)
    ItemPlace place{};
    std::map<vb::Integer, std::string> serverStrings;

    void answer(std::string text) { answers.push_back({false, std::move(text)}); }
    void cancel() { answers.push_back({true, {}}); }
    int count(Notice what) const;
    // A notice of that kind whose first numbers are these.
    bool saw(Notice what, std::initializer_list<vb::Long> leading = {}) const;
    // Forgets what was seen; the scripted answers and facts stay.
    void clear();

    void notify(Notice what, const NoticeArgs& args) override;
    void message(const std::string& text) override;
    void combatLine(const std::string& text, vb::Integer type) override;
    void sound(const SoundCue& cue) override;
    QuestionAnswer ask(const Question& question) override;
    void pause(vb::Single seconds) override;
    vb::Long query(Query what) override;
    ItemPlace itemPlace() override;
    std::string serverString(vb::Integer number) override;
};

}  // namespace keldar::test
