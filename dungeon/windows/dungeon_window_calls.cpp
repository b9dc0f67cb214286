/*
 * Forwards what the rules write on the dungeon window to handlers the window has installed, so the
 * rules need no window type. The handlers sit in one shared table, which
 * kelmazSetDungeonWindowCalls replaces as a whole. Each forwarder tests its own slot before
 * calling, because an empty std::function throws when called; a query with an empty slot answers
 * false.
 */
#include "dungeon/windows/dungeon_window_calls.h"

namespace keldar {

namespace {
// Built on first use, so the table exists whatever order the program's static objects are
// initialised in.
DungeonWindowCalls& calls() {
    static DungeonWindowCalls c;
    return c;
}
}  // namespace

// Nothing is merged: a slot left empty in the new set is empty afterwards, and passing a default
// DungeonWindowCalls disconnects them all.
void kelmazSetDungeonWindowCalls(DungeonWindowCalls c) { calls() = std::move(c); }

void kelPostCombatLine(const std::string& text, vb::Integer type) {
    if (calls().addCombatMessage) calls().addCombatMessage(text, type);
}

namespace views {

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
// A missing handler reads the same as a hidden button.
bool kelDungeonGetItemVisible() { return calls().getItemVisible && calls().getItemVisible(); }
void kelDungeonEnableCombatTimer(bool enabled) {
    if (calls().enableCombatTimer) calls().enableCombatTimer(enabled);
}
bool kelDungeonCombatTimerEnabled() { return calls().combatTimerEnabled && calls().combatTimerEnabled(); }
void kelmazSetCombatInterval(vb::Long ms) {
    if (calls().setCombatInterval) calls().setCombatInterval(ms);
}
void kelDungeonClearView() {
    if (calls().clearView) calls().clearView();
}
void kelDungeonShowDead(bool shown, const std::string& word) {
    if (calls().showDead) calls().showDead(shown, word);
}
void kelDungeonShowWait(bool shown, const std::string& caption) {
    if (calls().showWait) calls().showWait(shown, caption);
}
void kelDungeonEnableWait(bool enabled) {
    if (calls().enableWait) calls().enableWait(enabled);
}
void kelDungeonShowMonsterArea(bool shown) {
    if (calls().showMonsterArea) calls().showMonsterArea(shown);
}
void kelDungeonHideTrap() {
    if (calls().hideTrap) calls().hideTrap();
}
void kelDungeonEnableAilmentTimer(bool enabled) {
    if (calls().enableAilmentTimer) calls().enableAilmentTimer(enabled);
}
void kelDungeonRefresh() {
    if (calls().refresh) calls().refresh();
}
void kelDungeonFocus() {
    if (calls().focus) calls().focus();
}
void kelDungeonClearCombatList() {
    if (calls().clearCombatList) calls().clearCombatList();
}

}  // namespace views

}  // namespace keldar
