#pragma once
// How well a character identifies what it meets.
#include "platform/vb/types.h"

namespace keldar {

// The character's identification skill: half its Intelligence and Wisdom (with modifiers) times a
// logarithm of its highest guild level; 0 without guild levels.
vb::Single kelcharGetIDSkill(vb::Integer character);
// How much of a monster the character can tell: 0 everything to 3 barely.
vb::Integer kelGetMonsterIDLevel(vb::Integer character, vb::Integer level, vb::Integer power, vb::Integer plain);

}  // namespace keldar
