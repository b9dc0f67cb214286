/*
 * Defines the sound table's globals; the entry count starts at zero.
 */
#include "startup/sound_table.h"

namespace keldar {

vb::Integer giNumSounds = 0;
vb::Array<SoundInfo> gudtSounds;
vb::Array<vb::Integer> giWaveHandles;

}  // namespace keldar
