#include "dungeon/dungeon_notices.h"

#include "startup/notices.h"

namespace keldar {

namespace {
std::function<void(const std::string&, vb::Integer)> gCombatRecorder;
}

void kelSetCombatMessageRecorder(std::function<void(const std::string&, vb::Integer)> recorder) {
    gCombatRecorder = std::move(recorder);
}

void AddCombatMessage(const std::string& text, vb::Integer type) {
    if (gCombatRecorder) gCombatRecorder(text, type);
    kelNotices().combatLine(text, type);
}

}  // namespace keldar
