#pragma once
// What the dungeon rules tell the dungeon window.
#include <functional>
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// frmDungeonMain.AddCombatMessage: a line for the combat list; type 0 is an ordinary line.
void AddCombatMessage(const std::string& text, vb::Integer type);
// Whole-game checks: every combat line is also handed to the recorder (an empty one: none).
void kelSetCombatMessageRecorder(std::function<void(const std::string&, vb::Integer)> recorder);

}  // namespace keldar
