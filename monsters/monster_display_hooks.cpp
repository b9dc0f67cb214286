// Stand-ins for the monster display's procedures the first-person view calls.
#include "monsters/monster_display_hooks.h"

#include "startup/game_tables.h"

namespace keldar {

bool monIsSpecial(vb::Integer& count, vb::Integer& monsterIndex) {
    return count > 0 && monsterIndex >= 0 && gudtMonsters(monsterIndex).Code == 277;
}

void monShowSpecialView(vb::Integer) {}

}  // namespace keldar
