#pragma once
// A seeded first draft of a level source: rooms joined by corridors through rock, doors, a few
// secret doors, the stairs up where the level above comes down and stairs down further on. The
// draft is a starting point: the committed level sources are what the build compiles.
#include <string>
#include <utility>
#include <vector>

namespace keldar::mazetools {

struct DraftRequest {
    int level = 1;
    unsigned seed = 1;
    int size = 30;
    int highestArea = 24;
    std::vector<std::pair<int, int>> up;  // squares that must carry stairs up
    int downCount = 1;                    // stairs down to place (0 on the last level)
};

std::string draftLevel(const DraftRequest& request);

}  // namespace keldar::mazetools
