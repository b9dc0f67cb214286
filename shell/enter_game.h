#pragma once
// A game runs from the main menu's start to the return to the menu (or the end of the program):
// opening its windows, leaving it for the menu, disbanding the party when the program closes.

namespace keldar {

// The character windows, the party window, the automap (unless switched off), then the city
// window for a living character in the city, else the dungeon window; a dead character's choices
// follow.
void kelcharEnterGame();
// Starts a game with the menu's character (slot 0): the game windows, the rest of its party, the
// fight state, then gbInGame.
void kelStartGame();
// Saves the party, its members and the window places, keeps the leader alone and shows the menu.
void kelOutOfGame();
// The program closes during a game: saves the party entry (blanks a lone character's) and every
// member, and leaves the leader alone.
void kelDisbandParty();

}  // namespace keldar
