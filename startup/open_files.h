#pragma once
// Closing every file the game holds open (the library, the hall of records, the maze-side files
// and any other), with the numbers that remember them cleared, so the next use opens afresh.

namespace keldar {

void kelCloseAllFiles();

}  // namespace keldar
