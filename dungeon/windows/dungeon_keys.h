#pragma once
// The dungeon window's keys for the acting character: the arrows, T, Shift+T, F, space, O, Alt+O,
// J, the digits and Shift with the digits.
#include "platform/vb/types.h"

namespace keldar {

// True for a key that is a dungeon command (the window then swallows it), false for any other key
// and for T while the game is paused.
bool kelcharProcessKeyD(vb::Integer& KeyCode, vb::Integer& Shift);

}  // namespace keldar
