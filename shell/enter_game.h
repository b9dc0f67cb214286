#pragma once
// Opening the windows of a game around the acting character, and the window of its place.

namespace keldar {

// The character windows, the party window, the automap (unless switched off), then the city
// window for a living character in the city, else the dungeon window; a dead character's choices
// follow.
void kelcharEnterGame();

}  // namespace keldar
