#pragma once
// What the first-person view needs of the arrival and perception procedures. The bodies in
// perception_hooks.cpp stand in until the arrival issue lands them in dungeon/: it then deletes
// this file.
#include "platform/vb/types.h"

namespace keldar {

// Lets the most perceptive member try to detect each special feature of the square ahead, marks
// what it detects on the automap and announces it. Stand-in: nothing.
void kelmazPerceiveAhead();

// Counts who is in the party's room (mode 0: and writes the dungeon window's location caption;
// 1 and 3 also print the list); returns the bodies when bodiesOnly is not 0, else everyone
// present plus the bodies. Stand-in: nothing, 0.
vb::Integer kelmazLookAround(vb::Integer mode, vb::Integer bodiesOnly);

}  // namespace keldar
