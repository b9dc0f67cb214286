/*
 * Weighs a monster group against one character to get a fear score, a decision to flee and two
 * chances of blocking an escape. Flight starts from fear or from wounds, each tested with its own
 * draw, and can then be cancelled by the lair or by the character's block chance. Both block
 * chances put the sides' dexterity figures against each other around 50, with living companions
 * shifting the character's side.
 */
#include "combat/fear_flight.h"

#include <algorithm>

#include "characters/guild_abilities.h"
#include "dungeon/maze_file.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"

namespace keldar {

namespace {

enum : vb::Byte { Timid = 0, Fearless = 2 };
constexpr long kDexterity = 5;

// Gives 1 to 100, so "draw() < n" holds for n - 1 results in 100 and "draw() <= n" for n.
vb::Single draw() { return static_cast<vb::Single>(vb::Int(vb::Rnd() * 100) + 1); }

vb::Integer attackSkill(const MonsterRecord& m) { return m.Stats(kDexterity); }

// Takes a long so that an extreme sum is limited before it is narrowed to Integer.
vb::Integer clampChance(long v) { return static_cast<vb::Integer>(std::clamp(v, 5L, 95L)); }

// Companion slots 0-3 that hold a living monster other than the table's first entry.
template <class Each>
void forCountingCompanions(const Character& c, Each&& each) {
    for (long s = 0; s <= 3; ++s) {
        const CharCompanion& k = c.Companions(s);
        if (k.Monster > 0 && k.Hits > 0) each(gudtMonsters(k.Monster));
    }
}

}  // namespace

vb::Integer monCheckMonsterAfraid(const MonsterGroup& group, const RoomHeader& header, vb::Integer character) {
    vb::Integer result = 0;
    kelGuard("MONSMOD:monCheckMonsterAfraid", "!", [&] {
        const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
        const Character& c = gudtCharacters(character);
        // Scales the monster's level, attack and defence: a PowerLevel of 10 gives 2 and so
        // doubles them.
        const double k = m.PowerLevel / 10.0 + 1;
        const vb::Integer l = vb::CInt((kelcharGetMaxGuildLevel(character) - k * m.Level) / 10);
        const vb::Integer cmb = vb::CInt(((c.Defence - k * m.Defence) + (c.Attack - k * m.Attack)) / 20);
        const vb::Integer p = vb::CInt((c.Hits - m.AverageHits) / 30.0);
        const vb::Integer s = vb::CInt(static_cast<double>(l) + cmb + p);
        const double spread = (group.Count + 1) / 2.0;
        // Floating-point division would yield infinity here, so the VB error is raised by hand;
        // only a Count of -1 gets there.
        if (spread == 0) vb::raise(vb::errDivisionByZero);
        // Numbers give courage: a score of 12 stays 12 for one monster but drops to 6 for three.
        auto f = static_cast<vb::Single>(s / spread);
        if (m.Courage == Timid) f = f * 1.5f;
        if (m.Courage == Fearless) f = 0;
        // Only positive fear is reduced, since dividing a negative score would bring it closer to
        // fear.
        if (f > 0 && header.ChestKind == 1) f = f / 2;
        if (f > 0 && header.ChestKind == 2) f = f / 4;
        result = vb::CInt(f);
    });
    return result;
}

vb::Integer monCheckMonsterFlee(const MonsterGroup& group, const RoomHeader& header, vb::Integer character) {
    vb::Integer result = 0;
    kelGuard("MONSMOD:monCheckMonsterFlee", ".", [&] {
        const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
        if (m.Courage == Fearless) return;
        bool flee = draw() < monCheckMonsterAfraid(group, header, character);
        // A base of no hit points gives no measure of wounds.
        const double w = m.AverageHits > 0 ? 25 - static_cast<double>(group.Hits) / m.AverageHits * 25 : 0;
        // Wounds count for up to 25: at half the average hit points w is 12.5, so draws of 1 to 12
        // cause flight.
        if (draw() < w) flee = true;
        const Character& c = gudtCharacters(character);
        // The lair only matters to a monster about to flee: the area is read only then.
        if (flee && c.DungeonLevel > 0) {
            MazeArea area;
            if (kelmazGetArea(c.Area, area) && area.Lair > 0 && area.Lair == m.Code) flee = false;
        }
        // Drawn only if the group is still fleeing; a block value of 60 holds it in 60 of 100
        // cases.
        if (flee && draw() <= monGetCharBlockValue(group, character)) flee = false;
        result = vb::flag(flee);
    });
    return result;
}

vb::Integer monGetMonBlockValue(const MonsterGroup& group, vb::Integer character) {
    vb::Integer result = 0;
    kelGuard("MONSMOD:monGetMonBlockValue", "!", [&] {
        const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
        const Character& c = gudtCharacters(character);
        vb::Integer v = vb::CInt(c.Stats(kDexterity) * 2.0);
        forCountingCompanions(c, [&](const MonsterRecord& k) {
            // Each companion lowers v and so raises the group's chance: a skill of 20 takes off 10
            // if Timid, otherwise 5.
            v = vb::CInt(k.Courage == Timid ? v - attackSkill(k) * 2 / 4.0 : v - attackSkill(k) / 4.0);
        });
        long s = attackSkill(m);
        if (m.BlockKind == 0) s = 0;
        if (m.BlockKind == 2) s *= 2;
        if (m.BlockKind == 3) s *= 4;
        // With dexterity 15, no companions, monster skill 20 and BlockKind 2, this is 40 - 30 + 50
        // = 60.
        result = clampChance(s - v + 50);
    });
    return result;
}

vb::Integer monGetCharBlockValue(const MonsterGroup& group, vb::Integer character) {
    vb::Integer result = 0;
    kelGuard("MONSMOD:monGetCharBlockValue", "!", [&] {
        const MonsterRecord& m = gudtMonsters(group.MonsterIndex);
        const Character& c = gudtCharacters(character);
        vb::Integer a = vb::CInt(c.Stats(kDexterity) * 2.0);
        forCountingCompanions(c, [&](const MonsterRecord& k) {
            if (k.BlockKind == 1) a = vb::CInt(attackSkill(k) / 2.0 + a);
            if (k.BlockKind == 2) a = vb::CInt(static_cast<double>(a) + attackSkill(k));
            if (k.BlockKind == 3) a = vb::CInt(a + attackSkill(k) * 2.0);
        });
        long s = attackSkill(m);
        // A Timid monster is harder to hold: dexterity 15 against skill 20 gives 40 instead of 60.
        if (m.Courage == Timid) s *= 2;
        result = clampChance(a - s + 50);
    });
    return result;
}

}  // namespace keldar
