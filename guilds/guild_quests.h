#pragma once
// Guild quests: the required quests of the guild quest file (asked, assigned, completed with their
// rewards), the monster a random kill quest names, forfeiting a quest for levels, and the quest a
// level made brings.
#include "platform/vb/types.h"

namespace keldar {

// For the acting character's level in its current guild: option 0 asks whether the guild holds a
// required quest there (-1 when it does), option 1 assigns it (-1 when assigned), option 2
// completes the quest the character was given and pays its rewards (always 0).
vb::Integer modCheckQuest(vb::Integer option);
// A monster-table index for a kill quest of the power level, or -1 when none was found (an error,
// or no fitting monster within a bounded number of draws). The kind is not used.
vb::Integer modGetQuestMonster(vb::Integer kind, vb::Integer level);
// The acting character loses that many levels in its guild and its quest there.
void modForfeitQuest(vb::Integer guild, vb::Integer levels);
// The last step of a level made: the old quest cleared, then the required quest or, by the
// guild's chance, a random kill or item quest.
void kelGuildQuestAfterLevel(vb::Integer character, vb::Integer guild, vb::Integer level);
// The item a random item quest of the quest level names (an item-table index), or -1 when no
// acceptable item turned up within a bounded number of draws.
vb::Integer kelChooseQuestItem(vb::Integer questLevel);
// The first item of the table, from 0, with the identity code; -1 when none has it.
vb::Integer kelFirstItemWithCode(vb::Integer code);

}  // namespace keldar
