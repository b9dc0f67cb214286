#pragma once
// Filling a room with monsters: the first group from the room's settings in the maze, the groups
// that come with it, their sizes, hits, names and offers to join, the chest, trap, seal and gold;
// and when a room's groups are due to be generated again.
#include <optional>

#include "platform/vb/types.h"

namespace keldar {

struct GenerateRequest {
    std::optional<vb::Integer> x, y;     // the square; the leader's by default
    std::optional<vb::Integer> level;    // the leader's dungeon level by default
    std::optional<vb::Integer> monster;  // the first group's monster, skipping the choice
    bool noTreasure = false;             // no chest, trap, seal or gold: the header is kept
    bool guardian = false;               // the summons of the Guardian trap
};

// True while a generation runs (a nested call is refused).
extern bool gbGeneratingMonsters;
// The power window the last companion group was drawn from; "Specific Monster" groups keep it
// from one call to the next.
extern int giCompanionLow;
extern int giCompanionHigh;

// Generates and saves the room's groups and header. True when the room was filled, or left empty
// (a Rock square, an area where nothing lives); False when no monster was found in time or the
// generation failed (nothing is saved then).
bool monGenerateGroups(vb::Integer room, const GenerateRequest& request = {});

// True when the room's groups are due to be generated again.
bool monCheckGroupRegen(vb::Integer room, std::optional<vb::Integer> level = std::nullopt);

// How long a generation may look for its first monster, and how many fresh starts it may make.
constexpr std::int64_t kGenerationLimitMs = 5000;
constexpr int kGenerationRestarts = 2000;

}  // namespace keldar
