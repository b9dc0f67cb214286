#pragma once
// What the general key handler needs of the dungeon key commands. The body in
// dungeon_key_hooks.cpp stands in until those commands land (and then this file goes).
#include "platform/vb/types.h"

namespace keldar {

// The dungeon's own keys (moving, turning, fighting, the quick buffers, ...) for the acting
// character; true for a key it used. Stand-in: false.
bool kelcharProcessKeyD(vb::Integer& KeyCode, vb::Integer& Shift);

}  // namespace keldar
