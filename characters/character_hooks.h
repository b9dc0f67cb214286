#pragma once
// What the character windows and the main window's item menu need of the characters subsystem.
// The bodies in character_hooks.cpp stand in until that subsystem lands: it replaces them with its
// own procedures (and then removes that file).
#include <string>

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
// Writes what the character learnt of an item into the library (a negative item index records it
// without the character's name); returns 0. Stand-in: records nothing.
vb::Integer kelcharRecordItemFind(vb::Integer character, vb::Integer item, vb::Integer idLevel, vb::Integer& source,
                                  vb::Integer& counted);

// The chance (10 to 98) that raising the stored character of a roster entry works, 0 when the raise
// is refused (with its own message). Stand-in: the morgue's chance (mode -1) from the stored record,
// Constitution / 4.5 x 35 + 10 held to 10..98, and 10 for a character in rock.
vb::Integer kelcharRaiseDead(vb::Integer rosterIndex, vb::Integer mode);
// Rewrites the stored character of a roster entry on the acting character's level, square and area;
// with a chance above 0 it also carries a pending raise of that kind, raised by the acting
// character. The roster entry follows. Stand-in: exactly that, without the messages of a failure.
void kelcharUpdateCarried(vb::Integer rosterIndex, vb::Integer chance, vb::Integer kind);
// The companion's name without trailing blanks in double quotes, or "Companion #" and the slot
// number plus 1 when it has none.
std::string kelcharCompanionName(vb::Integer character, vb::Integer slot);
// Refills the charges of the character's guild-issued items. Stand-in: nothing.
void kelcharRechargeGuildItems(vb::Integer character);
// Gives the character a fatal status (mode 1: dead), with its messages, sound and records.
// Stand-in: status 1 when it is 0.
void kelcharSetDead(vb::Integer character, vb::Integer mode);
// Offers a dead character's choices (wait for rescue, the morgue). Stand-in: nothing.
void kelcharIsDead(vb::Integer character);
// Gives gold on hand (gold above 0) and then a carried item (slot 1 to 39) or a banked item (-(bank
// slot + 1)) from the giver to the receiver, with its messages and refusals. Stand-in: nothing.
void kelcharGive(vb::Integer giver, vb::Integer receiver, vb::Integer item, vb::Long gold);
// Settles which dead companion the character carries. Stand-in: nothing.
void kelcharGetCarry(vb::Integer character);

}  // namespace keldar
