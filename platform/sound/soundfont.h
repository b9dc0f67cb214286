#pragma once
// Finding the General MIDI sound font the synthesizer plays songs with.
#include <string>
#include <vector>

namespace dws {

// The registry value (under the program's settings key) that can name a sound font.
inline constexpr const char* kSoundFontKey = "SOFTWARE\\Harrowgate\\Keldar II";
inline constexpr const char* kSoundFontValue = "SoundFont";

// Debian's General MIDI sound fonts, in the order they are tried.
const std::vector<std::string>& debianSoundFonts();

// The first readable sound font of: the environment variable KELDAR_SOUNDFONT, the registry value,
// then the Debian paths. Empty when none is found; tried lists every place looked at.
std::string findSoundFont(std::vector<std::string>* tried = nullptr);

}  // namespace dws
