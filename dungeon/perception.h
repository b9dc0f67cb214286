#pragma once
// The party notices special squares through its most perceptive member: features of the square
// ahead, and the feature of the square it stands on, judged with a certainty that grows with skill.
#include "platform/vb/types.h"

namespace keldar {

// Each feature of the square ahead (unless a wall or door is in the way) is detected by its own
// roll, marked on the automap and announced.
void kelmazPerceiveAhead();
// Judges feature bit `feature` of the leader's square. Mode 0: the party perceives it (it may
// misjudge it); mode -1: it is known for certain, marked and not announced.
void kelmazPerceiveSquare(vb::Integer feature, vb::Integer mode);

// The most perceptive member's perception (0 when nobody has a guild level), and who it is.
vb::Single kelmazPartyPerception(vb::Integer& perceiver);

}  // namespace keldar
