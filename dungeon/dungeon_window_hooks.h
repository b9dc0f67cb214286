#pragma once
// What the party and the game's start need of the dungeon window frmDungeonMain. The bodies in
// dungeon_window_hooks.cpp stand in until that window lands.
#include <functional>
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// True while the dungeon window is loaded. Stand-in: false.
bool kelIsDungeonWindowLoaded();
// Sets the dungeon window's caption when it is loaded. Stand-in: nothing.
void kelSetDungeonCaption(const std::string& caption);
// Loads, shows (not modal) or unloads the dungeon window. Stand-ins: nothing.
void kelLoadDungeonWindow();
void kelShowDungeonWindow();
void kelUnloadDungeonWindow();
// frmDungeonMain.AddCombatMessage: a line of the combat list; type 0 always shown, 1 only with
// "&All Characters Battle Info", 2 only with "&Companion Battle Info". Stand-in: hands the line to
// the recorder only.
void kelAddCombatMessage(const std::string& text, vb::Integer type);
// Tests: every combat line is also handed to the recorder (an empty one: none).
void kelSetCombatMessageRecorder(std::function<void(const std::string&, vb::Integer)> recorder);

}  // namespace keldar
