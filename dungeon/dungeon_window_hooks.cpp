// The dungeon window's calls, stand-ins until that window lands.
#include "dungeon/dungeon_window_hooks.h"

namespace keldar {

namespace {
std::function<void(const std::string&, vb::Integer)>& combatRecorder() {
    static std::function<void(const std::string&, vb::Integer)> r;
    return r;
}
}  // namespace

bool kelIsDungeonWindowLoaded() { return false; }
void kelSetDungeonCaption(const std::string&) {}
void kelLoadDungeonWindow() {}
void kelShowDungeonWindow() {}
void kelUnloadDungeonWindow() {}
void kelAddCombatMessage(const std::string& text, vb::Integer type) {
    if (combatRecorder()) combatRecorder()(text, type);
}
void kelSetCombatMessageRecorder(std::function<void(const std::string&, vb::Integer)> recorder) {
    combatRecorder() = std::move(recorder);
}

}  // namespace keldar
