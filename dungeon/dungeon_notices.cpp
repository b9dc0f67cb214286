/*
 * Hands the dungeon rules' calls on to kelNotices(): a command goes out as a Notice with numbers
 * and text, a question as a Query whose nonzero answer means true. The one thing kept here is the
 * recorder, which gets a combat line before the notices do.
 */
#include "dungeon/dungeon_notices.h"

#include "startup/notices.h"

namespace keldar {

namespace {
// Empty until a recorder is set; AddCombatMessage tests it first, since calling an empty
// std::function throws.
std::function<void(const std::string&, vb::Integer)> gCombatRecorder;

// The arguments are a list of numbers followed by a text, so a label passes {} for the numbers; a
// plain signal leaves both at their defaults.
void tell(Notice what, NoticeArgs args = {}) { kelNotices().notify(what, args); }
bool ask(Query what) { return kelNotices().query(what) != 0; }
vb::Long flag(bool on) { return on ? 1 : 0; }
}  // namespace

void kelSetCombatMessageRecorder(std::function<void(const std::string&, vb::Integer)> recorder) {
    gCombatRecorder = std::move(recorder);
}

void AddCombatMessage(const std::string& text, vb::Integer type) {
    if (gCombatRecorder) gCombatRecorder(text, type);
    kelNotices().combatLine(text, type);
}

void kelDungeonSetRoomLabel(const std::string& text) { tell(Notice::RoomLabel, {{}, text}); }
void kelDungeonSetCombatLabel(const std::string& text) { tell(Notice::CombatLabel, {{}, text}); }
void kelDungeonSetSquareInfo(const std::string& text) { tell(Notice::SquareInfo, {{}, text}); }
void kelDungeonSetGetItemVisible(bool visible) { tell(Notice::GetItemButton, {flag(visible)}); }
bool kelDungeonGetItemVisible() { return ask(Query::GetItemShown); }
void kelDungeonEnableCombatTimer(bool enabled) { tell(Notice::CombatTimer, {flag(enabled)}); }
bool kelDungeonCombatTimerEnabled() { return ask(Query::CombatTimerOn); }
bool kelDungeonClearsWithEncounter() { return ask(Query::ClearWithEncounter); }
void kelmazSetCombatInterval(vb::Long ms) { tell(Notice::CombatInterval, {ms}); }
void kelDungeonClearCombatList() { tell(Notice::CombatListCleared); }
void kelDungeonClearView() { tell(Notice::ViewCleared); }
void kelDungeonShowDead(bool shown, const std::string& word) { tell(Notice::DeadScreen, {{flag(shown)}, word}); }
void kelDungeonShowWait(bool shown, const std::string& caption) { tell(Notice::WaitButton, {{flag(shown)}, caption}); }
void kelDungeonEnableWait(bool enabled) { tell(Notice::WaitEnabled, {flag(enabled)}); }
void kelDungeonShowMonsterArea(bool shown) { tell(Notice::MonsterArea, {flag(shown)}); }
void kelDungeonHideTrap() { tell(Notice::TrapHidden); }
void kelDungeonEnableAilmentTimer(bool enabled) { tell(Notice::AilmentTimer, {flag(enabled)}); }
void kelDungeonRefresh() { tell(Notice::DungeonRefresh); }
void kelDungeonFocus() { tell(Notice::DungeonFocus); }

void kelmazShowMaze() { tell(Notice::View); }
void kelmazShowRoomList(vb::Integer mode) { tell(Notice::RoomList, {mode}); }

void kelAutomapUpdateMap(vb::Integer option, std::optional<vb::Integer> x, std::optional<vb::Integer> y) {
    // An absent coordinate is sent as 0, so the last two numbers tell it from a given 0: option 1
    // at (5, 7) goes out as 1, 5, 7, 1, 1, and option 0 alone as five zeros.
    tell(Notice::Automap, {option, x.value_or(0), y.value_or(0), flag(x.has_value()), flag(y.has_value())});
}
void kelAutomapDrawCursor() { tell(Notice::AutomapCursor); }

bool kelIsDungeonWindowLoaded() { return ask(Query::DungeonWindowLoaded); }
void kelSetDungeonCaption(const std::string& caption) { tell(Notice::DungeonCaption, {{}, caption}); }
void kelUnloadDungeonWindow() { tell(Notice::DungeonWindowClosed); }

}  // namespace keldar
