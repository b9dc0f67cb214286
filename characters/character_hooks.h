#pragma once
// What the character windows and the main window's item menu need of the characters subsystem.
// The bodies in character_hooks.cpp stand in until that subsystem lands: it replaces them with its
// own procedures (and then removes that file).
#include "platform/vb/types.h"

namespace keldar {

// Reads the stored character of a roster entry: -1 when another character carries it. Stand-in:
// 0 (nobody is carried until carrying exists).
vb::Integer kelcharCheckStored(vb::Integer rosterIndex);

// Equips the item of a carried slot, or unequips it when it is equipped, with every check and
// message. Stand-in: nothing.
void kelcharEquipItem(vb::Integer character, vb::Integer slot);
// Uses the item of a carried slot. Stand-in: nothing.
void kelcharUseItem(vb::Integer character, vb::Integer slot);
// Takes the item out of a carried slot (unequipped, a unique item back to its index). Stand-in:
// nothing.
void kelcharRemoveItem(vb::Integer character, vb::Integer slot);
// False for a guild-issued item. Stand-in: true.
bool kelIsTradableItem(vb::Integer item);

// Gives the character a fatal status (mode 1: dead), with its messages, sound and records.
// Stand-in: status 1 when it is 0.
void kelcharSetDead(vb::Integer character, vb::Integer mode);
// Offers a dead character's choices (wait for rescue, the morgue). Stand-in: nothing.
void kelcharIsDead(vb::Integer character);
// Settles which dead companion the character carries. Stand-in: nothing.
void kelcharGetCarry(vb::Integer character);

}  // namespace keldar
