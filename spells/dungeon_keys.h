#pragma once
// The dungeon's own keys for the acting character: stepping and turning, stairs and chutes, talk,
// fight, cancel, open, the party options, joining, target groups and the quick slots.
#include "platform/vb/types.h"

namespace keldar {

// True for a key that is a dungeon command (the window then swallows it), false for any other key
// and for T while the game is paused.
bool kelcharProcessKeyD(vb::Integer& KeyCode, vb::Integer& Shift);

// The rounds the acting character needs for a chest opened under attack, from its thieving chance.
vb::Integer kelcharChestRounds(vb::Single chance);

}  // namespace keldar
