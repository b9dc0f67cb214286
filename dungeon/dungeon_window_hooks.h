#pragma once
// What the party and the game's start need of the dungeon window frmDungeonMain. The bodies in
// dungeon_window_hooks.cpp stand in until that window lands.
#include <string>

namespace vb {
class Form;
}

namespace keldar {

// The dungeon window while it is loaded, else null. Stand-in: null.
vb::Form* kelDungeonWindow();

// True while the dungeon window is loaded. Stand-in: false.
bool kelIsDungeonWindowLoaded();
// Sets the dungeon window's caption when it is loaded. Stand-in: nothing.
void kelSetDungeonCaption(const std::string& caption);
// Loads, shows (not modal) or unloads the dungeon window. Stand-ins: nothing.
void kelLoadDungeonWindow();
void kelShowDungeonWindow();
void kelUnloadDungeonWindow();

}  // namespace keldar
