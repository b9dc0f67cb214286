/*
 * Answers questions about the loaded monster table: where each type's run of records lies, which
 * record has a given code, what a group is called and how strong it is. A group's name is chosen
 * first by what the character can see and has identified, then passed through the plural rules,
 * which judge by word endings alone. The tables are read and left unchanged; giMonsterTypeIndex is
 * the one thing written here, so it must be built after the tables are loaded and before it is
 * read.
 */
#include "monsters/monster_lookups.h"

#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"

namespace keldar {

vb::Array2<vb::Integer> giMonsterTypeIndex;

// Scans the table from row 1 for each type. The first match gives the start, and the next row of
// another type gives the end: a type in rows 4 to 6 stores 4, then meets row 7 and stores 6.
void monIndexMonsterTypes() {
    long types = giNumMonsterTypes;
    // One row is kept even with no types, so the array has valid bounds.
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

// With duplicate codes the lowest index wins.
vb::Integer monFindByNumber(vb::Integer code) {
    for (long i = 0; i < giNumMonsters; ++i)
        if (gudtMonsters(i).Code == code) return static_cast<vb::Integer>(i);
    return -1;
}

namespace {

constexpr vb::Integer kSeeInvisible = 5;  // condition number

bool endsWith(const std::string& s, std::string_view tail) {
    // The size test comes first because the unsigned subtraction would wrap for a name shorter
    // than the ending.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool endsWithAny(const std::string& s, std::initializer_list<std::string_view> tails) {
    for (std::string_view t : tails)
        if (endsWith(s, t)) return true;
    return false;
}

std::string cut(const std::string& s, std::size_t n) { return s.substr(0, s.size() - n); }

}  // namespace

// The first matching ending decides, so the order of the tests matters. Endings are
// case-sensitive. For a count of 3, Swordsman gives Swordsmen, Thief gives Thieves and Mummy gives
// Mummies.
std::string monPluralName(const std::string& name, vb::Integer count) {
    if (endsWithAny(name, {"sae", "lex", "ish", "asu", "shi", "toa", "ngi", "ubi"})) return name;
    if (endsWithAny(name, {"kul", "yr", "ee"})) return name;
    if (count <= 1) return name;
    if (endsWith(name, "man")) return cut(name, 3) + "men";
    if (endsWithAny(name, {"bus", "gus", "eet"})) return cut(name, 2) + "i";
    if (endsWithAny(name, {"ry", "py"})) return cut(name, 1) + "ies";
    if (endsWith(name, "ch")) return name + (endsWith(name, "Leech") ? "es" : "s");
    if (endsWith(name, "sus")) return cut(name, 1) + "mi";
    if (endsWithAny(name, {"ief", "arf", "Elf"})) return cut(name, 1) + "ves";
    if (endsWith(name, "mmy")) return cut(name, 1) + "ies";
    if (endsWith(name, "olf")) return cut(name, 1) + "ves";
    return endsWith(name, "s") ? name : name + "s";
}

std::string monGroupName(vb::Integer character, vb::Integer count, const MonsterGroup& group) {
    if (group.MonsterIndex == -1) return "";
    const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
    const Character& c = gudtCharacters(character);
    if (m.Protections(1) > 0 && c.Conditions(kSeeInvisible) == 0 && c.DungeonLevel > 0)
        return count < 2 ? "Unseen Monster" : "Unseen Monsters";
    std::string name = gudtMonsters(group.ShownIndex).Name;
    if (group.IdLevel == 1) name = gudtMonsterTypes(m.MonsterType).Name;
    // The class is reached through the type, whose Value is the class index.
    if (group.IdLevel == 2) name = gudtMonsterClasses(gudtMonsterTypes(m.MonsterType).Value).Name;
    return monPluralName(name, count);
}

bool monIsSpecial(vb::Integer count, vb::Integer monster) {
    // The index is checked before it is used on the table.
    return count > 0 && monster >= 0 && gudtMonsters(monster).Code == kFinalAdversaryCode;
}

vb::Single monPower(const MonsterGroup& group) {
    const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
    // Level 1 gives a power of 0 whatever the power level, because Log(1) is 0.
    return static_cast<vb::Single>(vb::Log(m.Level) * (m.PowerLevel + 1));
}

namespace {
vb::Integer reservedInteger(const MonsterRecord& m, std::size_t at) {
    // The low byte comes first: bytes 44 and 1 give 44 + 256 = 300, and two bytes of 255 give -1.
    return static_cast<vb::Integer>(m.Reserved282.bytes[at] | (m.Reserved282.bytes[at + 1] << 8));
}
}  // namespace

vb::Integer monVictoryToMessage(const MonsterRecord& m) { return reservedInteger(m, 0); }
vb::Integer monCombatNews(const MonsterRecord& m) { return reservedInteger(m, 2); }
vb::Integer monQuestText(const MonsterRecord& m) { return reservedInteger(m, 4); }
vb::Integer monFollowUpBounty(const MonsterRecord& m) { return reservedInteger(m, 6); }

}  // namespace keldar
