#pragma once
// The dungeon window frmDungeonMain as the party and the game's start reach it.
#include <string>

#include "dungeon/dungeon_notices.h"

namespace vb {
class Form;
}

namespace keldar {

// The dungeon window while it is loaded, else null.
vb::Form* kelDungeonWindow();

// Loads or shows (not modal, loading it first when needed) the dungeon window.
void kelLoadDungeonWindow();
void kelShowDungeonWindow();

namespace views {

bool kelIsDungeonWindowLoaded();
void kelSetDungeonCaption(const std::string& caption);
void kelUnloadDungeonWindow();

}  // namespace views

}  // namespace keldar
