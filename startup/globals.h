#pragma once
// The start-up switches, the program's folder and the settings read from the registry.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Switches: "/DEBUG" shows errors, "/NODEBUGFILE" turns the error log off.
extern bool gbDebug;
extern bool gbDebugFile;
// The program is shutting down.
extern bool gbEnding;

// The program's folder with a trailing backslash; every file path starts with it.
extern std::string gsBasePath;
// gsBasePath + "DATA\" + the file name: where every data file of the game lies.
std::string kelDataPath(const std::string& fileName);
// The settings key under HKEY_LOCAL_MACHINE.
extern std::string gsRegKey;

// Option flags of the settings.
extern bool gbNoResize;
extern bool gbNoMusic;
extern bool gbNoFX;
extern bool gbNoPartyFX;
extern bool gbNoTiling;
extern bool gbNoDing;
extern bool gbNoLoadAutomap;
extern bool gbNoHelpSound;
extern bool gbNoAutoSave;
extern bool gbNoGraphics;
extern bool gbNoBlinkCursor;
extern bool gbSoundCanvas;
extern bool gbMIDIVolume;

// Volumes 0 to 256 and the MIDI device kind.
extern vb::Integer giMusicVolume;
extern vb::Integer giFXVolume;
extern vb::Integer giMIDICaps;

// The two fonts chosen for the windows ("Pro" fixed-pitch, "NonPro" proportional).
extern std::string gsProFont;
extern vb::Single gsngProFontSize;
extern std::string gsNonProFont;
extern vb::Single gsngNonProFontSize;

}  // namespace keldar
