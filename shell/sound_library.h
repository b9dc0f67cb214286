#pragma once
// The game's layer on the sound library: starting and stopping it, turning effects on and off,
// waves converted into numbered wave slots, an effect started with its levels and pitch, idle waves
// freed, and the library's errors told to the player.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sound/dws.h"
#include "platform/vb/types.h"

namespace keldar {

// A converted wave in memory; Buffer is the block's address, 0 for a free slot. LastUsed is the
// time of day in seconds when the wave was loaded or last started.
struct WaveSlot {
    std::uintptr_t Buffer = 0;
    vb::Single LastUsed = 0;
    std::shared_ptr<std::vector<std::uint8_t>> Block;
};

// The library runs.
extern bool gbSoundStarted;
extern dws::DetectResult gudtSoundDetect;
extern dws::DriverSetup gudtSoundSetup;
extern dws::DriverInfo gudtSoundDriverInfo;
// Slot 0 is never used; the array grows by one slot when none is free.
extern vb::Array<WaveSlot> gudtWaveSlots;
// The play number of the effect started last (0 until one was).
extern vb::Integer giLastSoundNumber;

// Detects the hardware and starts the library; true when it runs. A failure switches music and
// effects off for the session, with a message.
bool kelInitializeSound();
// Stops the library if it runs; always true.
bool kelKillSound();
// Unless effects are off: sets the digital master volume and empties the wave slots; true then.
bool kelInitializeFX();
// Stops every effect and frees every wave.
void kelDeInitializeFX();

// The slot of the WAV file converted into the library's format: 1 or more, 0 on failure, -1 after
// an unexpected error.
vb::Integer dwsLoadWave(const std::string& path);
// Loads the wave of a sound number when it is not loaded yet. False when its file is missing (told
// to the error log while a game runs): the play is skipped.
bool dwsLoadSoundWave(vb::Integer sound);
// Starts the wave of a sound number (loading it when it is not loaded); true when it started or the
// library had no room for it.
bool dwsPlayWave(vb::Integer sound, std::optional<vb::Integer> repeat = {}, std::optional<vb::Integer> left = {},
                 std::optional<vb::Integer> right = {}, std::optional<vb::Integer> pitch = {},
                 std::optional<vb::Integer> after = {});
// Frees one slot's wave; true when there was one.
bool dwsUnloadLoadWave(vb::Integer slot);
// Frees the waves not started for more than `seconds` (15 when left out; -1 frees all). A wave the
// library still plays is kept until it has finished.
void dwsUnloadUnused(std::optional<double> seconds = {});
// Tells the player (or the error log while a game runs) the library's last error.
void dwsShowError();
// The text of a library error number.
std::string dwsErrorText(vb::Integer number);

}  // namespace keldar
