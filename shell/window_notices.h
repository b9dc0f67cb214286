#pragma once
// The windows' answer to what the rules tell them (startup/notices.h).
#include <memory>

#include "startup/notices.h"

namespace keldar {

class WindowNotices final : public Notices {
public:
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

// Makes the windows the receiver of every notice from here on.
void kelInstallWindowNotices();

}  // namespace keldar
