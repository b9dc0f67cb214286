// The dungeon window's calls, stand-ins until that window lands.
#include "dungeon/dungeon_window_hooks.h"

namespace keldar {

vb::Form* kelDungeonWindow() { return nullptr; }
bool kelIsDungeonWindowLoaded() { return false; }
void kelSetDungeonCaption(const std::string&) {}
void kelLoadDungeonWindow() {}
void kelShowDungeonWindow() {}
void kelUnloadDungeonWindow() {}

}  // namespace keldar
