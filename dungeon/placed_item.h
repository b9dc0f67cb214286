#pragma once
// The placed-item file KDATA37.KEL: every item lying on a square of the maze, so items can be
// counted per level and taken away again.
//
// Byte positions from 1 (N the maze's level count, T the total):
//   1                  Integer: T, the number of placed items
//   2 * L + 1          Integer: the number of placed items on level L (L = 1..N)
//   2 * N + 3 + 6 * i  PlacedItem i (i = 0..T-1)
#include "platform/vb/types.h"

namespace keldar {

struct PlacedItem {
    vb::Integer X = 0;
    vb::Integer Y = 0;
    vb::Integer Level = 0;
    friend bool operator==(const PlacedItem&, const PlacedItem&) = default;
};

template <class A>
void fields(A& a, PlacedItem& p) {
    a("X", p.X);
    a("Y", p.Y);
    a("Level", p.Level);
    a.at(6);
}

}  // namespace keldar
