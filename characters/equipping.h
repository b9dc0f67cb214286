#pragma once
// Putting items on and taking them off. An item works for a character only while equipped; its
// alignment against the character's decides whether it gives its bonuses in full, by half, or
// turned against the wearer. Every taking off subtracts exactly what the putting on added.
#include "platform/vb/types.h"

namespace keldar {

// How an item's alignment (0 unaligned, 1 good, 2 neutral, 3 evil) stands to a character's
// (0 good, 1 neutral, 2 evil).
enum class ItemAlignment { Matching, OneStepApart, Opposed };
ItemAlignment kelItemAlignment(vb::Integer characterAlignment, vb::Integer itemAlignment);

// May the character equip or use the item of the item table: hands (unless ignored; "No Free
// Hands!" is posted even when messages are off), class limit (unless ignored), guild, guild level
// and statistics.
bool kelcharCanUseItem(vb::Integer character, vb::Integer item, vb::Integer showMessages,
                       vb::Integer ignoreHandsAndCount);
// False for a guild-issued item.
bool kelIsTradableItem(vb::Integer item);
// Takes an equipped slot off, puts an unequipped one on. A negative slot is that slot taken off by
// force (past its curse); the caller's variable then holds the slot itself.
void kelcharEquipItem(vb::Integer character, vb::Integer& slot);
// Takes off every equipped item the character may no longer use; true when one failed the check.
bool kelcharCheckItems(vb::Integer character, vb::Integer showMessages);
// Rebuilds the ability bits and item resistances from the equipped items that are unaligned or
// match the character.
void kelcharSetItemAbilities(vb::Integer character);

}  // namespace keldar
