#pragma once
// The statistics' share of a character's attack and defence, paralysis (which withholds that
// share), and the guild level of the next attack and defence raise.
#include "platform/vb/types.h"

namespace keldar {

// True between a removal of the statistics' share and the next addition.
extern bool gbSettingAD;

// Mode 0 takes the statistics' share out of attack and defence, mode 1 adds it; any other mode
// does nothing. Every change of a statistic or modifier is bracketed by mode 0 before and mode 1
// after. A second mode 0 before the mode 1 is refused and reported.
void kelcharSetAD(vb::Integer character, vb::Integer mode);
// Mode 0 paralyses with the value stored in the Paralyzed condition, mode 1 frees; the statistics'
// share leaves attack and defence while paralysed.
void monSetTempModifiers(vb::Integer character, vb::Integer mode, vb::Integer value);
// The guild level of the next attack and defence raise for a character at the level; 0 when none.
vb::Integer kelcharGetADInterval(vb::Integer guild, vb::Integer level);

}  // namespace keldar
