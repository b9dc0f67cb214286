#pragma once
// One scripted game in this process: the game folder's program state is the whole game's, so a
// process plays one game and ends.
#include <string>

namespace keldar::balance {

struct PlayRequest {
    std::string game;  // a copy of the game folder the game may write to
    std::string plan;  // Plan::text()
    int seed = 1;
    std::string outcome;     // the file the outcome is written to
    std::string transcript;  // the file the game's transcript goes to
};

// Plays the game; the program's exit status (0 when the game ran to its end).
int playGame(char* program, const PlayRequest& request);

}  // namespace keldar::balance
