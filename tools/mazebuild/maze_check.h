#pragma once
// The check of a maze against everything the game relies on: sizes and counts within the files'
// limits, sides, stairs, rock, teleporters, chutes, the texts, sounds and monsters the maze names,
// and that every square can be reached from the entrance and left again.
#include <optional>
#include <set>
#include <vector>

#include "tools/mazebuild/maze_model.h"

namespace keldar::mazetools {

constexpr int kLevelSize = 30;       // the teleport spells wrap by 30 squares
constexpr int kMinHighestArea = 18;  // rooms 1 to 17 of level 1 are the beginner rooms
constexpr int kEntranceX = 17;       // where the party arrives from the city, facing north
constexpr int kEntranceY = 19;
constexpr int kHighestText = 8191;  // the indexed text files reach texts 0 to 8191

// What the check needs to know of a monster of the monster table.
struct MonsterInfo {
    int index = 0;  // place in the table
    int code = 0;
    int type = 0;
    int level = 0;
    int powerLevel = 0;
    int cls = 0;
    int frequency = 0;
    bool rare = false;
};

// The other files the maze refers to; a check whose file is absent is skipped.
struct CheckContext {
    std::optional<std::set<int>> texts;   // numbers of the non-empty texts of KDATA32.KEL
    std::optional<std::set<int>> sounds;  // numbers of the sounds of KDATA29.KEL
    std::optional<std::vector<MonsterInfo>> monsters;
};

std::vector<Problem> checkMaze(const Maze& maze, const CheckContext& context = {});

}  // namespace keldar::mazetools
