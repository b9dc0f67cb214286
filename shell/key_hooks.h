#pragma once
// The game's key handlers as the town's windows call them. The bodies in key_hooks.cpp stand in
// until the general key handler lands (and then this file goes).
#include "platform/vb/types.h"

namespace keldar {

// The general key handler of the game windows; true when it used the key. Stand-in: false.
bool kelcharProcessKey(vb::Integer& KeyCode, vb::Integer& Shift);
// Ctrl+letter pages and Alt+digit member switches; true when it handled the key. Stand-in: false.
bool kelcharProcessTabKey(vb::Integer& KeyCode, vb::Integer& Shift);

}  // namespace keldar
