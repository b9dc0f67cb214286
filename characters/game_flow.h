#pragma once
// A game runs from the main menu's start to the return to the menu (or the end of the program):
// starting it, leaving it for the menu, disbanding the party when the program closes, and the
// members' play time.
#include "platform/vb/types.h"

namespace keldar {

// Starts a game with the menu's character (slot 0): the game windows, the rest of its party, the
// fight state, then gbInGame.
void kelStartGame();
// Saves the party, its members and the window places, keeps the leader alone and shows the menu.
void kelOutOfGame();
// The program closes during a game: saves the party entry (blanks a lone character's) and every
// member, and leaves the leader alone.
void kelDisbandParty();
// Adds the time since the last pass to the members' play time (not while minimized).
void kelcharUpdatePlayTime();

// The play-time counter of Character::Counters, in seconds.
constexpr long kPlayTimeCounter = 5;
// The leader's option word "Preload Char.".
constexpr long kPreloadOption = 3;

}  // namespace keldar
