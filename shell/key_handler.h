#pragma once
// The keyboard of the game windows: every game window passes its keys to kelcharProcessKey, which
// asks the page and member keys first, acts on its own keys and then hands every key to the
// dungeon's own commands while the acting character stands alive in the dungeon.
#include "platform/vb/types.h"

namespace keldar {

// True when the key was used: the window then swallows it. Nothing happens outside a game.
bool kelcharProcessKey(vb::Integer& KeyCode, vb::Integer& Shift);
// Ctrl+letter chooses a page of the character sheet or the objects window, Alt+1 to Alt+4 the
// acting member; true when it handled the key (Alt+Tab and Ctrl+Esc are held back too).
bool kelcharProcessTabKey(vb::Integer& KeyCode, vb::Integer& Shift);

}  // namespace keldar
