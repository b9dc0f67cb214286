#pragma once
// The sound table: every sound effect of the game by number, read from KDATA29.KEL at start-up.
#include <string>

#include "platform/vb/vb.h"

namespace keldar {

struct SoundInfo {
    std::string Name;      // descriptive only
    std::string WaveFile;  // in MUSIC below the program's folder; empty: no sound
    vb::Integer Level = 0;
    vb::Integer RightLevel = 0;
    vb::Integer LevelMode = 0;
    vb::Integer VaryMode = 0;
    vb::Integer PitchVary = 0;
    vb::Integer PitchMode = 0;
    vb::Integer Spare = 0;
    friend bool operator==(const SoundInfo&, const SoundInfo&) = default;
};

template <class A>
void fields(A& a, SoundInfo& r) {
    a("Name", r.Name);
    a("WaveFile", r.WaveFile);
    a.origin();
    a("Level", r.Level);
    a("RightLevel", r.RightLevel);
    a("LevelMode", r.LevelMode);
    a("VaryMode", r.VaryMode);
    a("PitchVary", r.PitchVary);
    a("PitchMode", r.PitchMode);
    a("Spare", r.Spare);
    a.at(14);
}

// The entries 0 to giNumSounds - 1 (one empty entry 0 when the file holds none), and per entry the
// wave slot holding its converted wave (0: not loaded).
extern vb::Integer giNumSounds;
extern vb::Array<SoundInfo> gudtSounds;
extern vb::Array<vb::Integer> giWaveHandles;

}  // namespace keldar
