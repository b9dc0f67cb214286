#pragma once
// What the rest of the game calls of the automap window frmAutoMap (dungeon/windows/frmAutoMap.cpp).
#include <optional>

#include "dungeon/dungeon_notices.h"
#include "platform/vb/types.h"
#include "startup/screen_state.h"

namespace vb {
class Form;
}

namespace keldar {

namespace views {
// The automap window's UpdateMap and kedDrawCursor while the window is loaded.
void kelAutomapUpdateMap(vb::Integer option, std::optional<vb::Integer> x = {}, std::optional<vb::Integer> y = {});
void kelAutomapDrawCursor();
}  // namespace views
// Minimises the automap window when it is loaded (the party has come to town).
void kelAutomapMinimize();
// Back in the dungeon: an automap the town minimised opens again as it was (one the player
// minimised stays so).
void kelAutomapRestoreAfterTown();
// Set while the automap is minimised because the party came to town.
extern bool gbMinimizedByTown;
// Shows the automap window (not modal).
void kelShowAutoMapWindow();
// The automap window while it is loaded, else null (its place is saved and it is closed with the
// other game windows).
vb::Form* kelAutoMapWindow();
// Shows the automap window in its normal state.
void kelShowAutoMapNormal();
// Moves the automap's level scroll bar hsbLevel by one level down (-1) or up (+1), never below 1
// nor above its maximum; false when it could not move.
bool kelAutomapStepLevel(vb::Integer step);
// Prints the automap's current level through the print window frmPrint, shown modally.
// nothing.
void kelPrintAutomapLevel();

}  // namespace keldar
