#pragma once
// What the main window's combat-list and automap menus need of the dungeon's windows. The main
// window toggles the combat menu's check marks and picks the automap's procedure itself; each
// does nothing while its window is closed.
#include "platform/vb/types.h"

namespace keldar {

// "&Clear Window": empties the dungeon window's combat list.
void kelClearCombatList();
// The automap window's kedPlotMaze: clears the map and plots the level it shows again.
void kelAutomapPlotMaze();
// Its modWriteAnnotation: a new annotation for the chosen square, or (edit) the square's current
// one changed.
void kelAutomapWriteAnnotation(bool edit);
// Its modGetAnnotation: shows the chosen square's annotation to the player when show is true (the
// menu asks for no text back).
void kelAutomapGetAnnotation(bool show);
// Its modDeleteAnnotation: asks and deletes the chosen square's annotation.
void kelAutomapDeleteAnnotation();

}  // namespace keldar
