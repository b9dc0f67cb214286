#pragma once
// The morgue's four services to the acting character: a pending raise for a dead stored character,
// picking up a body, raising a dead companion, and rescuers sent to a square of the maze. Each asks
// its questions and tells its answers itself; the window frmCityMorgue offers them.
#include <string>
#include <vector>

#include "platform/vb/types.h"

namespace keldar {

void morgueRaiseCharacter();
void morgueGrabBody();
void morgueHireRescuers();

// The first of the acting character's companions 0 to 3 that is dead, and what raising it costs;
// slot -1 when none is.
struct CompanionRaise {
    vb::Integer slot = -1;
    vb::Long cost = 0;
};
CompanionRaise morgueDeadCompanion(vb::Integer character);
// Pays the cost and rolls: the companion comes back with full hits or is lost. False when the gold
// falls short (after telling so).
bool morgueRaiseCompanion(vb::Integer slot, vb::Long cost);

// The numbers of a "15,5,3" answer: one per comma-ended piece, and the piece after the last comma.
std::vector<vb::Integer> morgueCoordinates(const std::string& answer);
// What the rescuers ask for a search on that level.
vb::Long morgueRescueFee(vb::Integer level);

}  // namespace keldar
