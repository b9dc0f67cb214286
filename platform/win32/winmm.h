#pragma once
// The multimedia function the game calls directly: the volume of a MIDI output device.
#include <cstdint>

namespace win32 {

constexpr std::uint32_t MMSYSERR_NOERROR = 0;
constexpr std::uint32_t MMSYSERR_BADDEVICEID = 2;

// volume: the left level in the low 16 bits, the right level in the high 16 bits (0xFFFF full).
// The device is the sound library's synthesizer (the number dws_DGetInfo gives).
std::uint32_t midiOutSetVolume(std::uint32_t device, std::uint32_t volume);

}  // namespace win32
