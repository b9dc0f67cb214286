#pragma once
// The worth of items and monsters (one Currency number growing with each of the record's
// strengths), the largest worth of each table, and the guild level a guild-bound item needs.
#include "platform/vb/types.h"

namespace keldar {

extern vb::Currency gcMaxItemWorth;
extern vb::Currency gcMaxMonsterWorth;

// The worth of item-table entry piItem; 0 after a reported error.
vb::Currency kelcharGetItemWorth(vb::Integer piItem);
// The worth of monster-table entry piMonster; 0 after a reported error.
vb::Currency kelcharGetMonsterWorth(vb::Integer piMonster);
// Records the largest item worth and the largest monster worth (0 for an empty table).
void kelComputeMaxWorth();
// The level in guild piGuild needed to use item piItem when it is class-restricted (at least 1).
vb::Integer kelGetGuildItemPrice(vb::Integer piItem, vb::Integer piGuild);

}  // namespace keldar
