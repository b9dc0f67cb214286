#pragma once
// What the objects window's pages frmCharStat3 not built yet give the rest of the game: the
// companions. The bodies in
// objects_window_hooks.cpp stand in until those pages land; each does nothing until then unless
// it says otherwise.
#include "platform/vb/types.h"

namespace keldar {

// Redraws the line that tells whom the shown character carries.
void kelcharShowCharry();
// Redraws the companions of the character in the objects window.
void kelcharShowCompanions(vb::Integer character);

}  // namespace keldar
