#pragma once
// Background music: the song table, the song for the party's place, play, fade and stop, and the
// MIDI device volume.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The ten song files: 0 and 1 in town, 2 to 9 in the dungeon, 9 the theme. The second set of names
// (the "SC" files) is used while gbSoundCanvas is set.
extern vb::FixedArray<std::string, 0, 9> gsSongFiles;
// A fade runs; a song request arriving from a window event meanwhile waits for the next tick.
extern bool mbFading;

void kelInitSongTable();
// Plays song number song (0 to 9) once, fading out the one that plays.
void kelPlayMIDI(vb::Integer song);
// Picks the song for the party's place and plays it.
void kelChooseNewMIDI();
// Fades the playing song out and stops it.
void kelFadeMIDI();
// Stops the song at once; false after an error.
bool kelStopMIDI();
// Unless music is off, applies the music volume; true then.
bool kelInitializeMIDI();
// Applies a volume (0 to 127) to the MIDI device while MIDI volume control is on; a value above
// 127 becomes 127 in the caller's variable.
void kelChangeMIDIVolume(vb::Integer& volume);
// True while the sound library plays a song.
bool kelSongPlaying();

}  // namespace keldar
