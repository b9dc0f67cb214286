#pragma once
// Which guild gives a character a spell, and at what spell level.
#include "platform/vb/types.h"

namespace keldar {

// The guild that gave the highest spell level in the last call of kelcharGetSpellLevel that found one.
extern vb::Integer giSpellLevelGuild;

// The highest guild spell level (guild level + 1) \ 2 over the guilds that teach the spell and in
// which the character has a level; 0 when none.
vb::Integer kelcharGetSpellLevel(vb::Integer character, vb::Integer spell);
// The guild giving that level; 0 when none qualifies.
vb::Integer kelcharGetSpellGuild(vb::Integer character, vb::Integer spell);

}  // namespace keldar
