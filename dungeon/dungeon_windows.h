#pragma once
// The dungeon window frmDungeonMain as the party and the game's start reach it.
#include <string>

#include "startup/screen_state.h"

namespace vb {
class Form;
}

namespace keldar {

// The dungeon window while it is loaded, else null.
vb::Form* kelDungeonWindow();

// True while the dungeon window is loaded.
bool kelIsDungeonWindowLoaded();
// Sets the dungeon window's caption when it is loaded.
void kelSetDungeonCaption(const std::string& caption);
// Loads or shows (not modal, loading it first when needed) the dungeon window.
void kelLoadDungeonWindow();
void kelShowDungeonWindow();

}  // namespace keldar

// The windows' side of kelUnloadDungeonWindow (startup/screen_state.h).
namespace keldar::views {

void kelUnloadDungeonWindow();

}  // namespace keldar::views
