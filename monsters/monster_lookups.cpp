#include "monsters/monster_lookups.h"

#include "startup/game_tables.h"

namespace keldar {

vb::Array2<vb::Integer> giMonsterTypeIndex;

void monIndexMonsterTypes() {
    long types = giNumMonsterTypes;
    giMonsterTypeIndex.ReDim(0, types > 0 ? types - 1 : 0, 0, 1);
    for (long t = 0; t < (types > 0 ? types : 1); ++t) {
        giMonsterTypeIndex(t, 0) = -1;
        giMonsterTypeIndex(t, 1) = -1;
    }
    for (long t = 0; t < types; ++t) {
        for (long j = 1; j < giNumMonsters; ++j) {
            if (giMonsterTypeIndex(t, 0) == -1 && gudtMonsters(j).MonsterType == t)
                giMonsterTypeIndex(t, 0) = static_cast<vb::Integer>(j);
            if (gudtMonsters(j).MonsterType == t) continue;
            if (giMonsterTypeIndex(t, 0) >= 0) {
                giMonsterTypeIndex(t, 1) = static_cast<vb::Integer>(j - 1);
                break;
            }
        }
    }
    // The last type always ends at the end of the table.
    if (types > 0) giMonsterTypeIndex(types - 1, 1) = static_cast<vb::Integer>(giNumMonsters - 1);
}

vb::Integer monFindByNumber(vb::Integer code) {
    for (long i = 0; i < giNumMonsters; ++i)
        if (gudtMonsters(i).Code == code) return static_cast<vb::Integer>(i);
    return -1;
}

}  // namespace keldar
