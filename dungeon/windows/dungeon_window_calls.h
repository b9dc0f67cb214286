#pragma once
// The windows' side of what the dungeon rules write on the dungeon window frmDungeonMain: its room
// label, combat label, square text, "Get Item" button, combat timer and combat list. The window hands
// over its controls when it loads and takes them back when it unloads; while it is not loaded the
// calls do nothing. The rules reach them through dungeon/dungeon_notices.h.
#include <functional>
#include <string>

#include "dungeon/dungeon_notices.h"
#include "platform/vb/types.h"

namespace keldar {

struct DungeonWindowCalls {
    std::function<void(const std::string&)> setRoomLabel;    // lblRoom
    std::function<void(const std::string&)> setCombatLabel;  // lblCombat
    std::function<void(const std::string&)> setSquareInfo;   // txtSquareInfo
    std::function<void(bool)> setGetItemVisible;             // cmdAction(4)
    std::function<bool()> getItemVisible;
    std::function<void(bool)> enableCombatTimer;  // timCombat
    std::function<bool()> combatTimerEnabled;
    std::function<void(vb::Long)> setCombatInterval;  // timCombat.Interval
    std::function<void(const std::string&, vb::Integer)> addCombatMessage;
    std::function<void()> clearCombatList;  // lstCombat.Clear
    // The dead character's screen.
    std::function<void()> clearView;                         // picMaze2: cleared and repainted
    std::function<void(bool, const std::string&)> showDead;  // lblDead: shown with the word, or hidden
    std::function<void(bool, const std::string&)> showWait;  // cmdWait: shown with the caption, or hidden
    std::function<void(bool)> enableWait;                    // cmdWait enabled, or disabled for the wait
    std::function<void(bool)> showMonsterArea;               // picMonsters, and lblRoom when shown again
    std::function<void()> hideTrap;                          // picTrap
    std::function<void(bool)> enableAilmentTimer;            // timAilment
    std::function<void()> refresh;                           // the window repainted
    std::function<void()> focus;                             // the window takes the focus
};
void kelmazSetDungeonWindowCalls(DungeonWindowCalls calls);

// The dungeon window's part of AddCombatMessage: the line into its combat list.
void kelPostCombatLine(const std::string& text, vb::Integer type);

namespace views {

void kelDungeonSetRoomLabel(const std::string& text);
void kelDungeonSetCombatLabel(const std::string& text);
void kelDungeonSetSquareInfo(const std::string& text);
void kelDungeonSetGetItemVisible(bool visible);
bool kelDungeonGetItemVisible();
void kelDungeonEnableCombatTimer(bool enabled);
bool kelDungeonCombatTimerEnabled();
void kelmazSetCombatInterval(vb::Long ms);
void kelDungeonClearView();
void kelDungeonShowDead(bool shown, const std::string& word);
void kelDungeonShowWait(bool shown, const std::string& caption);
void kelDungeonEnableWait(bool enabled);
void kelDungeonShowMonsterArea(bool shown);
void kelDungeonHideTrap();
void kelDungeonEnableAilmentTimer(bool enabled);
void kelDungeonRefresh();
void kelDungeonFocus();
void kelDungeonClearCombatList();

}  // namespace views

}  // namespace keldar
