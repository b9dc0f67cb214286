#pragma once
// What several benchmarks stand on: an offscreen application, and a game folder of their own in the
// temporary folder holding the shipped maze, with the leader alone on level 1.

namespace keldar::bench {

// The offscreen QApplication (the benchmark entry makes it), made when there is none.
void ensureApplication();
// A temporary game folder (removed when the process ends) with its own settings store and the
// shipped maze, the start-up's tables made and the leader standing on level 1 at square 3,19 facing
// east; false when the level does not load. `tag` names the folder.
bool standOnShippedLevel1(const char* tag);

}  // namespace keldar::bench
