#pragma once
// Companions (bound monsters that fight beside a character, slots 0 to 3) and the one body a
// character carries: a dead companion of its own or a stored character of the roster (carrying
// word 4 and up: roster index + 4; -1 nothing).
#include <string>

#include "platform/vb/types.h"

namespace keldar {

struct MonsterGroup;
struct CharCompanion;

// A companion of the monster as the monster table gives it: full hits, its own alignment, attack
// and defence, its code, no name, ID level 0, binding 0. Callers set what their way of getting
// one changes.
CharCompanion kelcharNewCompanion(vb::Integer monster);

// Fills the first free companion slot from the group (nothing when hits is 0 or less); binding 0
// or less is kept, a spell number gives that spell's casting time. Redraws the companion panel.
void kelcharAddCompanion(vb::Integer character, MonsterGroup& group, vb::Integer& hits, vb::Integer& binding);
// How many of the slots 0 to 3 are free.
vb::Integer kelcharFreeCompanionSlots(vb::Integer character);
// Every party member plus every living companion.
vb::Integer kelcharCountCompanions();
// The companion's name without trailing blanks in double quotes, or "Companion #" and the slot
// number plus 1 when it has none.
std::string kelcharCompanionName(vb::Integer character, vb::Integer slot);
// Settles which dead companion the character carries (the one with the largest maximum hits, if
// not too big for it) and drops the other bodies.
void kelcharGetCarry(vb::Integer character);
// Moves the stored character of the roster entry to the acting character's level, square and
// area; a chance above 0 also gives it a raise offer of that mode from the acting character.
void kelcharUpdateCarried(vb::Integer rosterIndex, vb::Integer chance, vb::Integer mode);

}  // namespace keldar
