// Stand-ins for the two store windows, which the city services complete.
#include "city/store_window_hooks.h"

#include "startup/game_tables.h"

namespace keldar {

void kelShowStoreWindow() {}
void kelCloseStoreWindow() {}
void kelShowCompanionStoreWindow() {}
void kelCloseCompanionStoreWindow() {}
void kelUpdateStoreWindow(const std::string&) {}
void kelUpdateCompanionStoreWindow(const std::string&) {}

vb::Currency modBaseCompCost(vb::Integer piMonster) {
    const MonsterRecord& m = gudtMonsters(piMonster);
    return vb::Currency(long{m.Attack} * 500 + long{m.Defence} * 500 + long{m.AverageHits} * 250);
}

}  // namespace keldar
