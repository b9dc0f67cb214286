#pragma once
// How well a character identifies what it meets, and the names items show at each level of
// identification: 0 completely, 1 mostly, 2 partially, 3 barely identified.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The character's identification skill: half its Intelligence and Wisdom (with modifiers) times a
// logarithm of its highest guild level; 0 without guild levels.
vb::Single kelcharGetIDSkill(vb::Integer character);
// How much of a monster the character can tell: 0 everything to 3 barely.
vb::Integer kelGetMonsterIDLevel(vb::Integer character, vb::Integer level, vb::Integer power, vb::Integer plain);
// The identification level the character reaches on an item of the item table.
vb::Integer kelcharItemIDLevel(vb::Integer character, vb::Integer item);
std::string kelIDLevelName(vb::Integer level);
// The display name of a carried or banked item from its slot's four words.
std::string kelItemName(vb::Integer item, vb::Integer idLevel, vb::Integer alignment, vb::Integer charges);
// The item-table index (from 1) of the item with the identity code, or -1.
vb::Integer kelGetItemIndex(vb::Integer code);
// The filled slot of the acting character that a typed text names: 0 for an empty text, -1 when
// it names no filled slot 1 to 39.
vb::Integer kelcharParseSlot(const std::string& text);

}  // namespace keldar
