/*
 * Holds the one Notices implementation that rules talk to, with a silent stand-by for when none is
 * installed. Callers go through kelNotices on each call, so a newly installed implementation takes
 * effect from the next one.
 */
#include "startup/notices.h"

#include <algorithm>

namespace keldar {

std::string kelCharDataWord(CharDataRequest request) {
    switch (request) {
    case CharDataRequest::Update: return "UPDATE";
    case CharDataRequest::Gold: return "GOLD";
    case CharDataRequest::Spell: return "SPELL";
    }
    return "UPDATE";
}

NoticeArgs::NoticeArgs(std::initializer_list<vb::Long> numbers, std::string text) : text(std::move(text)) {
    // Copies at most six numbers; a shorter list leaves the remaining places at 0, and a longer
    // one is cut.
    std::copy_n(numbers.begin(), std::min(numbers.size(), n.size()), n.begin());
}

namespace {

// Until the windows (or a test) install theirs: nothing is shown, nothing is answered.
class NoNotices final : public Notices {
public:
    void notify(Notice, const NoticeArgs&) override {}
    void message(const std::string&) override {}
    void combatLine(const std::string&, vb::Integer) override {}
    void sound(const SoundCue&) override {}
    // Answers as cancelled, so a rule that asks without windows does not take the empty text for a
    // reply.
    QuestionAnswer ask(const Question&) override { return {true, {}}; }
    void pause(vb::Single) override {}
    vb::Long query(Query) override { return 0; }
    ItemPlace itemPlace() override { return {}; }
    std::string serverString(vb::Integer) override { return {}; }
};

// A function-local static is built on first use, so installing works even during the start-up of
// other globals.
std::shared_ptr<Notices>& installed() {
    static std::shared_ptr<Notices> notices;
    return notices;
}

}  // namespace

void kelSetNotices(std::shared_ptr<Notices> notices) { installed() = std::move(notices); }

Notices& kelNotices() {
    static NoNotices none;
    Notices* n = installed().get();
    return n ? *n : none;
}

}  // namespace keldar
