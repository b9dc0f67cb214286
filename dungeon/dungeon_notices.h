#pragma once
// What the dungeon rules tell the dungeon window, its first-person view and the automap.
#include <functional>
#include <optional>
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// frmDungeonMain.AddCombatMessage: a line for the combat list; type 0 is an ordinary line.
void AddCombatMessage(const std::string& text, vb::Integer type);
// Whole-game checks: every combat line is also handed to the recorder (an empty one: none).
void kelSetCombatMessageRecorder(std::function<void(const std::string&, vb::Integer)> recorder);

// The dungeon window's room label, combat label, square text, "Get Item" button, combat timer and
// combat list; while the window is not loaded nothing happens and the reads give false.
void kelDungeonSetRoomLabel(const std::string& text);
void kelDungeonSetCombatLabel(const std::string& text);
void kelDungeonSetSquareInfo(const std::string& text);
void kelDungeonSetGetItemVisible(bool visible);
bool kelDungeonGetItemVisible();
void kelDungeonEnableCombatTimer(bool enabled);
bool kelDungeonCombatTimerEnabled();
// The main menu's "Clear with Encounter" check (false while the main window is not loaded).
bool kelDungeonClearsWithEncounter();
// The combat timer's interval in milliseconds.
void kelmazSetCombatInterval(vb::Long ms);
void kelDungeonClearCombatList();
// The dead character's screen: the view cleared, the dead word, the wait button, the monster area.
void kelDungeonClearView();
void kelDungeonShowDead(bool shown, const std::string& word);
void kelDungeonShowWait(bool shown, const std::string& caption);
void kelDungeonEnableWait(bool enabled);
void kelDungeonShowMonsterArea(bool shown);
void kelDungeonHideTrap();
void kelDungeonEnableAilmentTimer(bool enabled);
void kelDungeonRefresh();
void kelDungeonFocus();

// Draws the first-person view from the leader's square and facing (nothing in the city or while
// the leader is not alive).
void kelmazShowMaze();

// The character sheet's list of who is here (kelmazLookAround's modes 1 and 3), drawn from
// kelmazRoomRoster(mode) when the sheet is loaded.
void kelmazShowRoomList(vb::Integer mode);

// The automap window's UpdateMap: option 0 re-reads the deepest level reached and redraws the
// party cursor, whose blinking follows gbNoBlinkCursor.
// Options 1 to 4 redraw the marks of the leader's square or of the square given.
void kelAutomapUpdateMap(vb::Integer option, std::optional<vb::Integer> x = {}, std::optional<vb::Integer> y = {});
// Redraws the party marker on the leader's square while the automap window is loaded.
void kelAutomapDrawCursor();

// True while the dungeon window is loaded.
bool kelIsDungeonWindowLoaded();
// Sets the dungeon window's caption when it is loaded.
void kelSetDungeonCaption(const std::string& caption);
void kelUnloadDungeonWindow();

}  // namespace keldar
