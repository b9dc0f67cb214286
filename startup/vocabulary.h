#pragma once
// The fixed word lists indexed by the codes the records use, the bit table, the view geometry and
// the initial state that start-up builds before anything is read.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

extern vb::FixedArray<vb::Currency, 0, 35> gcPowersOf2;

extern vb::Array<std::string> gsDeathVerbs;
extern vb::Array<std::string> gsTraps;
extern vb::Array<std::string> gsCombatActionNames;
extern vb::Array<std::string> gsContainers;
extern vb::Array<std::string> gsCounts;
extern vb::Array<std::string> gsConditions;
extern vb::Array<std::string> gsDeathStates;
extern vb::Array<std::string> gsSpellClasses;
extern vb::Array<std::string> gsSizes;
extern vb::Array<std::string> gsStatNames;
extern vb::Array<std::string> gsResistances;
extern vb::Array<std::string> gsAbilities;
extern vb::Array<std::string> gsMonsterProtections;
extern vb::Array<std::string> gsItemSpecials;
extern vb::Array<std::string> gsMonsterAttacks;
extern vb::Array<std::string> gsSexes;
extern vb::Array<std::string> gsDirections;
extern vb::Array<std::string> gsAlignments;
extern vb::Array<std::string> gsAlignMarks;
extern vb::Array<std::string> gsMazeFeatures;

// One piece of the first-person view's source picture: its size, a value that stays 0, and its
// left edge in the picture (the running sum of the widths before it).
struct ViewGeometry {
    vb::Integer Width = 0;
    vb::Integer Height = 0;
    vb::Integer Unused = 0;
    vb::Integer Left = 0;
};
extern vb::FixedArray<ViewGeometry, 0, 7> giViewGeometry;

// Builds every table above, the per-slot arrays, one blank character and the default window layout.
void kelInitialize();

}  // namespace keldar
