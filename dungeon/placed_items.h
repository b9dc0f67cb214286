#pragma once
// Items scattered in the maze as world time passes. KDATA37.KEL lists every placed item: the total
// T, one count per maze level, then T entries (X, Y, level); each names a square of the mirror whose
// kind is 6 and whose value is the item's identity code. A removal moves the last entry into the
// freed place.
#include "dungeon/placed_item.h"
#include "platform/vb/types.h"

namespace keldar {

// One pass of placing and removing items for that many days. The leader's dungeon level and the
// loaded level are as before afterwards.
void kelmazPlaceItems(vb::Integer days);

// Takes the square (level, x, y) out of the list of placed items: the first matching entry is
// replaced by the last one and the counts go down by one. Nothing when no entry matches.
void kelmazRemovePlacedItem(vb::Integer level, vb::Integer x, vb::Integer y);

// Item draws a placement tries before it gives up for the day (a table may hold nothing that can
// be placed on a level).
constexpr int kItemDrawLimit = 1000;

}  // namespace keldar
