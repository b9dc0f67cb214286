#pragma once
// The dungeon window's three timers: a combat round per tick, the maze's sounds, and the ailment
// tick (monster cries and talk, identification, afflictions, square effects, calls for help).
// None acts while the main window is minimized, combat is paused or a modal question is open (an
// arrival or a death may be waiting on it with the party half moved).
#include "platform/vb/types.h"

namespace keldar {

// timCombat; busy refuses a tick that arrives while the last one runs. In the city the timer
// switches itself off.
void kelmazCombatTick(bool& busy);
// timSounds.
void kelmazSoundTick();
// timAilment; busy as for the combat tick.
void kelmazAilmentTick(bool& busy);

}  // namespace keldar
