#pragma once
// The carried item slots 1 to 39: finding an item into a slot, its icon place, emptying a slot,
// spending charges, refilling guild items, the library's record of what became known of an item,
// and identify or uncurse spells on a clicked slot. A unique item is listed in the world's index
// while it is in a character's hands, so it is never made again meanwhile.
#include "platform/vb/types.h"

namespace keldar {

// Puts the item into the (empty) slot with a drawn alignment and charges, the character's
// identification level and the item's curse; an attaching item is put on at once. False after a
// run-time error.
bool kelcharFindItem(vb::Integer character, vb::Integer slot, vb::Integer item);
// Gives a filled slot (or slot 0) its icon place in the items window; lists a unique item.
void kelcharPlaceItem(vb::Integer character, vb::Integer slot);
// Empties a slot (0 to 40), taking a worn item off first (by force when it is cursed); a unique
// item leaves the world's index.
void kelcharRemoveItem(vb::Integer character, vb::Integer slot);
// Spends one charge; some types vanish with their last one.
void kelcharSubtractItemUse(vb::Integer character, vb::Integer slot);
// Refills the charges of the character's guild-issued items.
void kelcharRechargeGuildItems(vb::Integer character);
// Records the item in the library's item section (a negative item: without the character's name;
// source: the monster that carried it, -2 none, other negatives leave the dropper; counted not 0
// counts the find and sets its place). Returns 0.
vb::Integer kelcharRecordItemFind(vb::Integer character, vb::Integer item, vb::Integer idLevel, vb::Integer source,
                                  vb::Integer counted);
// Mode 1 identifies, mode 2 uncurses the acting character's slot with a spell of that level.
bool kelcharSpellOnItem(vb::Integer mode, vb::Integer slot, vb::Integer spellLevel);

}  // namespace keldar
