/*
 * Passes the dungeon rules' calls to functions registered in one shared table; an entry left empty
 * makes its call do nothing, or answer false.
 */
#include "dungeon/dungeon_window_calls.h"

namespace keldar {

namespace {
// Built on first use, so a call made during another file's static initialization still finds it.
DungeonWindowCalls& calls() {
    static DungeonWindowCalls c;
    return c;
}
}  // namespace

// Replaces the whole table, so entries empty in the new one fall silent even if they were set
// before.
void kelmazSetDungeonWindowCalls(DungeonWindowCalls c) { calls() = std::move(c); }

void kelDungeonSetRoomLabel(const std::string& text) {
    if (calls().setRoomLabel) calls().setRoomLabel(text);
}
void kelDungeonSetCombatLabel(const std::string& text) {
    if (calls().setCombatLabel) calls().setCombatLabel(text);
}
void kelDungeonSetSquareInfo(const std::string& text) {
    if (calls().setSquareInfo) calls().setSquareInfo(text);
}
void kelDungeonSetGetItemVisible(bool visible) {
    if (calls().setGetItemVisible) calls().setGetItemVisible(visible);
}
bool kelDungeonGetItemVisible() { return calls().getItemVisible && calls().getItemVisible(); }
void kelDungeonEnableCombatTimer(bool enabled) {
    if (calls().enableCombatTimer) calls().enableCombatTimer(enabled);
}
bool kelDungeonCombatTimerEnabled() { return calls().combatTimerEnabled && calls().combatTimerEnabled(); }
void AddCombatMessage(const std::string& text, vb::Integer type) {
    if (calls().addCombatMessage) calls().addCombatMessage(text, type);
}

}  // namespace keldar
