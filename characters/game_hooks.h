#pragma once
// Starting and ending a game, as the main window and the main menu call them. The bodies in
// game_hooks.cpp stand in until the characters subsystem lands with the game's start and end: it
// replaces them with its own procedures (and then removes that file).

namespace keldar {

// Starts a game with the menu's character (slot 0); the menu is already unloaded. Stand-in: tells
// the player that entering the game is not built yet and brings the main menu back.
void kelStartGame();

// Saves and dissolves the party when the program is closed during a game. Stand-in: nothing (no
// game can run yet).
void kelDisbandParty();

// Adds the time since the last call to each active character's play time. Stand-in: nothing.
void kelcharUpdatePlayTime();

// Leaves the running game: saves the party, the window places and the characters and shows the
// main menu. Stand-in: closes the game windows and shows the main menu.
void kelOutOfGame();

}  // namespace keldar
