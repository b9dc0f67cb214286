/*
 * Defines the switches, settings and folder that the rest of the program shares, each with the
 * value it holds until other code overwrites it. The folder and the registry key start empty, so a
 * data path built before gsBasePath is set is relative.
 */
#include "startup/globals.h"

#include "startup/character_record.h"

namespace keldar {

bool gbDebug = false;
bool gbDebugFile = false;
bool gbEnding = false;

std::string gsBasePath;
std::string gsRegKey;

vb::Array<Character> gudtCharacters;

std::string kelDataPath(const std::string& fileName) { return gsBasePath + "DATA\\" + fileName; }

bool gbNoResize = false;
bool gbNoMusic = false;
bool gbNoFX = false;
bool gbNoPartyFX = false;
bool gbNoTiling = false;
bool gbNoDing = false;
bool gbNoLoadAutomap = false;
bool gbNoHelpSound = false;
bool gbNoAutoSave = false;
bool gbNoGraphics = false;
bool gbNoBlinkCursor = false;
bool gbSoundCanvas = false;
bool gbMIDIVolume = false;

vb::Integer giMusicVolume = 128;
vb::Integer giFXVolume = 128;
vb::Integer giMIDICaps = 16;

std::string gsProFont = "Courier New";
vb::Single gsngProFontSize = 9;
std::string gsNonProFont = "MS Sans Serif";
vb::Single gsngNonProFontSize = 8;

}  // namespace keldar
