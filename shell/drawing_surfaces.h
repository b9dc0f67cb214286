#pragma once
// Tiling the main window's client area and realizing the game's palette. The palette is the one of
// the main window's picture holder "picPalette"; on a true-colour display realizing it changes
// nothing, but the calls are kept where the game makes them.
#include "platform/vb/types.h"

namespace keldar {

// Fills the frame's client window with copies of the tile held by the source window and context.
void kelTileMDIClient(vb::Long& sourceWindow, vb::Long& sourceDC, vb::Long& frameWindow);
void kelRealizePalette();

}  // namespace keldar
