#pragma once
// What the character windows, the morgue and the party need of death and raising. The bodies in
// character_hooks.cpp stand in until those procedures land (and then remove this file).
#include "platform/vb/types.h"

namespace keldar {

// Reads the stored character of a roster entry: -1 when a raise offer already waits for it.
// Stand-in: 0 (nobody is carried until carrying exists).
vb::Integer kelcharCheckStored(vb::Integer rosterIndex);

// The chance (10 to 98) that raising the stored character of a roster entry works, 0 when the raise
// is refused (with its own message). Stand-in: the morgue's chance (mode -1) from the stored record,
// Constitution / 4.5 x 35 + 10 held to 10..98, and 10 for a character in rock.
vb::Integer kelcharRaiseDead(vb::Integer rosterIndex, vb::Integer mode);
// Gives the character a fatal status (mode 1: dead), with its messages, sound and records.
// Stand-in: status 1 when it is 0.
void kelcharSetDead(vb::Integer character, vb::Integer mode);
// A dead character who joined with a raise pending is asked to accept it and the raise is rolled;
// true when the character lives again. Stand-in: false (the raise does not happen).
bool kelcharRaiseByChar(vb::Integer character);
// Offers a dead character's choices (wait for rescue, the morgue). Stand-in: nothing.
void kelcharIsDead(vb::Integer character);

}  // namespace keldar
