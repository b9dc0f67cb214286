#pragma once
// Lookups over the monster table shared by the encounter, combat, chronicle and display code.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

struct MonsterGroup;
struct MonsterRecord;

// (type, 0) first and (type, 1) last monster of each type in the table; -1 where none.
extern vb::Array2<vb::Integer> giMonsterTypeIndex;

// The identity code of the final adversary.
constexpr vb::Integer kFinalAdversaryCode = 277;

// Builds giMonsterTypeIndex once the monster table is loaded (monsters of a type lie together).
void monIndexMonsterTypes();
// The first monster whose identity code is code, or -1.
vb::Integer monFindByNumber(vb::Integer code);
// The name under which the character sees count monsters of the group: the shown monster's, its
// type's or its class's name by IdLevel, in the plural for more than one; "Unseen Monster(s)"
// for an invisible monster the character cannot see in the dungeon; empty for no monster.
std::string monGroupName(vb::Integer character, vb::Integer count, const MonsterGroup& group);
// The plural (count above 1) of a monster, type or class name.
std::string monPluralName(const std::string& name, vb::Integer count);
// True for a live group of the final adversary.
bool monIsSpecial(vb::Integer count, vb::Integer monster);
// Log(level) x (power level + 1) of the group's monster; a level below 1 raises "Invalid
// procedure call or argument".
vb::Single monPower(const MonsterGroup& group);

// The end-of-battle fields the monster record keeps in its reserved bytes (Integers at bytes 0, 2,
// 4 and 6): the victory text goes to the message window; it is also combat news; the quest text
// (KDATA16, below 0 none); the follow-up predefined bounty (below 0 none).
vb::Integer monVictoryToMessage(const MonsterRecord& m);
vb::Integer monCombatNews(const MonsterRecord& m);
vb::Integer monQuestText(const MonsterRecord& m);
vb::Integer monFollowUpBounty(const MonsterRecord& m);

}  // namespace keldar
