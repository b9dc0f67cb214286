#pragma once
// The spell lookups every spell path shares: which guild gives a character a spell and at what
// spell level, what a cast costs, a spell's casting class, and finding a spell by typed name or
// by number.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The guild that gave the highest spell level in the last call of kelcharGetSpellLevel that found one.
extern vb::Integer giSpellLevelGuild;

// The highest guild spell level (guild level + 1) \ 2 over the guilds that teach the spell and in
// which the character has a level; 0 when none.
vb::Integer kelcharGetSpellLevel(vb::Integer character, vb::Integer spell);
// The guild giving that level; 0 when none qualifies.
vb::Integer kelcharGetSpellGuild(vb::Integer character, vb::Integer spell);
// Spell points the character pays: the cheapest qualifying guild's Int(T / L x C x 1.9), never
// below the lowest teaching level among the guilds that set it. A negative spell withdraws the
// character's queued combat spell and costs 0.
vb::Integer kelcharGetSpellPoints(vb::Integer character, vb::Integer spell);

namespace SpellClass {
enum : vb::Integer { Combat = 0, NonCombat = 1, Either = 2 };
}
vb::Integer kelGetSpellClass(vb::Integer spell);

// The spell whose name the text begins (an exact name wins); -1 after "Spell not found!" or
// "Spell name is ambiguous!".
vb::Integer kelcharFindSpellByName(const std::string& text);
// The position of the spell with that number, or -1.
vb::Integer kelcharGetSpellFromIndex(vb::Integer number);

}  // namespace keldar
