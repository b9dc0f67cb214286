#pragma once
// The end of a battle: victory, the room marked as won, the monster's stories, news and follow-up
// bounty, then the chest or the room's gold; and the final adversary's end.
#include "platform/vb/types.h"

namespace keldar {

void monEndBattle();
// Shares the room's gold (x 1.5 for a Chest) among the members, gives back what pickpockets took,
// reports the share, saves the room and searches the remains when gold was found. The gold
// shared, 0 or below for none.
vb::Long monGetGold();
// The story of the final adversary's defeat, in a message box and every member's guild log.
// Nothing for any other monster.
void monAsmodeusDefeated(vb::Integer monster);

}  // namespace keldar
