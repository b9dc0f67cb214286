#pragma once
// The start-up data loader: makes sure every data file exists (creating the game-state files a
// new world needs), loads the fixed tables and the store stocks, opens the library, sets the help
// file and the fonts, and loads the remembered character as party leader. A required file that
// cannot be read ends the program here.

namespace keldar {

void kelReadAllData();

}  // namespace keldar
