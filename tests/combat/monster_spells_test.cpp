// Monster spell choice, spell damage for each pairing of caster and victim, and breath damage.
#include <gtest/gtest.h>

#include <vector>

#include "combat/combat_actions.h"
#include "combat/monster_spells.h"
#include "platform/vb/vb.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

class MonsterSpells : public test::MonstersTest {
protected:
    void SetUp() override {
        MonstersTest::SetUp();
        giNumGuilds = 1;
        gudtGuilds.ReDim(0, 1);
        // Spells 0-12 of class 2 with casting times 0-12; spell 13 the damage spell of the examples.
        giNumSpells = 14;
        gudtSpells.ReDim(0, 14);
        for (int j = 0; j <= 12; ++j) {
            SpellRecord& s = gudtSpells(j);
            s.Class = 2;
            s.Level = static_cast<vb::Integer>(j);
            s.DamageBase = 5;
            s.DamageSpread = 1;
            s.Resistance = -1;
        }
        SpellRecord& s = gudtSpells(kSpell);
        s.Class = 1;
        s.DamageBase = 10;
        s.Resistance = -1;
        gudtMonsters(1).Level = 3;  // a group caster of effective level 1
        gudtRoomGroups(0) = group(1, 2);
        gudtRoomGroups(0).Hits = gudtRoomGroups(0).MaxHits = 10;
        Character& c = gudtCharacters(0);
        c.Hits = c.MaxHits = 100;
        for (CharCompanion& k : c.Companions) k.Monster = -1;
        gudtCombatActions(0).TargetGroup = 0;
    }
    static constexpr vb::Integer kSpell = 13;
    vb::Integer hits(vb::Single r, vb::Integer source = 0, vb::Integer companion = -1, vb::Integer other = 0) {
        vb::ScriptRnd({r});
        vb::Integer spell = kSpell;
        return monGetSpellHits(0, spell, source, companion, other);
    }
    vb::Integer average(vb::Integer source = 0, vb::Integer companion = -1, vb::Integer other = 0) {
        vb::Integer spell = -kSpell;
        vb::Integer result = monGetSpellHits(0, spell, source, companion, other);
        EXPECT_EQ(spell, kSpell);
        return result;
    }
    // Draws that pick class c, pass the chance, and pick the candidate at r.
    static std::vector<vb::Single> choose(int c, vb::Single chance, vb::Single pick) {
        return {(c + 0.5f) / 23, chance, pick};
    }
};

TEST_F(MonsterSpells, CastersAndTheirChoice) {
    MonsterRecord& m = gudtMonsters(2);
    EXPECT_FALSE(monCanCast(2));
    m.SpellLevels(23) = m.SpellLevels(25) = 3;
    EXPECT_FALSE(monCanCast(2));
    m.SpellLevels(2) = 1;
    EXPECT_TRUE(monCanCast(2));
    m.CastChance = 100;

    struct Case {
        const char* what;
        vb::Byte power;
        std::vector<vb::Single> draws;
        vb::Integer spell;
    } cases[] = {
        {"power 0 casts only casting time 1", 0, choose(2, 0.99f, 0.0f), 1},
        {"power 9: from 6", 9, choose(2, 0.5f, 0.0f), 6},
        {"power 9: up to 10", 9, choose(2, 0.5f, 0.999f), 10},
        {"a class it does not know is drawn again", 9, {0.5f / 23, 1.5f / 23, 2.5f / 23, 0.5f, 0.0f}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m.PowerLevel = c.power;
        vb::ScriptRnd(c.draws);
        EXPECT_EQ(monChooseSpell(2), c.spell);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    }

    m.CastChance = 0;
    vb::ScriptRnd(choose(2, 0.01f, 0.0f));
    EXPECT_EQ(monChooseSpell(2), -1);
    vb::ScriptRnd(choose(2, 0.0f, 0.0f));
    EXPECT_EQ(monChooseSpell(2), 6);
    m.CastChance = 100;
    gudtSpells(6).DamageSpread = 0;
    vb::ScriptRnd(choose(2, 0.0f, 0.0f));
    EXPECT_EQ(monChooseSpell(2), -1);

    // A monster that knows only a class no draw finds gives up after 1001 draws.
    m.SpellLevels(2) = 0;
    m.SpellLevels(22) = 1;
    vb::ScriptRnd(std::vector<vb::Single>(1002, 0.0f));
    EXPECT_EQ(monChooseSpell(2), -1);
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
}

TEST_F(MonsterSpells, SpellDamageAndItsAverage) {
    EXPECT_EQ(average(), 11);  // u = 14.306766
    EXPECT_EQ(hits(0.0f), 13);
    EXPECT_EQ(hits(0.999f), 6);

    // Half the hits: health factor 0.75, so level 40 / 4 = 10 casts at Round(7.5) = 8.
    gudtSpells(kSpell).DamageSpread = 10;  // so that every level counts
    gudtMonsters(1).Level = 40;
    gudtRoomGroups(0).Hits = 5;
    const vb::Integer halfHealth = average();
    EXPECT_EQ(halfHealth, average(-1, -1, 8));
    EXPECT_NE(halfHealth, average(-1, -1, 7));
    EXPECT_NE(halfHealth, average(-1, -1, 10));
}

TEST_F(MonsterSpells, ResistancesImmunitiesAndKilling) {
    SpellRecord& s = gudtSpells(kSpell);
    s.Resistance = 1;
    gudtCharacters(0).Resistances(1) = 50;
    EXPECT_EQ(hits(0.0f), 6);  // Round(0.5 x 13), half to even
    gudtCharacters(0).Resistances(1) = 100;
    EXPECT_EQ(hits(0.0f), 0);
    gudtCharacters(0).Resistances(1) = 150;
    EXPECT_EQ(hits(0.0f), 0);
    EXPECT_EQ(average(), 11);  // the average ignores it

    // A group casting at a companion: the companion's own monster decides its immunity.
    s.Resistance = -1;
    CharCompanion& k = gudtCharacters(0).Companions(1);
    k.Monster = 3;
    k.Hits = k.MaxHits = 20;
    gudtCombatActions(0).TargetGroup = -1;
    EXPECT_EQ(hits(0.0f, 0, 1), 13);
    gudtMonsters(3).Protections(2) = 1;
    EXPECT_EQ(hits(0.0f, 0, 1), 0);
    gudtMonsters(3).Protections(2) = 0;
    gudtMonsters(1).Protections(2) = 1;  // the target group's monster does not shield the companion
    EXPECT_EQ(hits(0.0f, 0, 1), 13);
    gudtCombatActions(0).TargetGroup = 0;
    EXPECT_EQ(hits(0.0f, -1), 0);  // but it shields the group itself from the character

    // A spell against one monster class harms only that class.
    gudtMonsters(1).Protections(2) = 0;
    giNumMonsterTypes = 6;
    gudtMonsterTypes.ReDim(0, 6);
    gudtMonsterTypes(1).Value = 4;
    s.EffectMode = 75 + 4;
    EXPECT_GT(hits(0.0f, -1, -1, 3), 0);
    s.EffectMode = 75 + 5;
    EXPECT_EQ(hits(0.0f, -1, -1, 3), 0);
    s.Class = 7;  // a charm against a charm-resistant monster
    s.EffectMode = 0;
    gudtMonsters(1).Protections(3) = 1;
    EXPECT_EQ(hits(0.0f, -1, -1, 3), 0);

    // A killing spell of a group does all or nothing.
    s.Class = 1;
    s.EffectMode = 100;
    gudtCharacters(0).Hits = 14;
    EXPECT_EQ(hits(0.0f), 0);
    gudtCharacters(0).Hits = 13;
    EXPECT_EQ(hits(0.0f), 13);
}

TEST_F(MonsterSpells, BreathSpitAndTouch) {
    MonsterRecord& dragon = gudtMonsters(2);
    dragon.Level = 10;
    gudtMonsters(3).Level = 10;  // S = 40 against it
    struct Case {
        const char* what;
        vb::Integer kind;
        vb::Single fire, cold, acid, shock;
        vb::Integer fireRes, coldRes, acidRes, shockRes;
        vb::Integer low, high;
    } cases[] = {
        {"breath", SpecialAttack::Breath, 1, 0, 0, 0, 0, 0, 0, 0, 7, 21},
        {"spit", SpecialAttack::Spit, 0, 0, 1, 0, 0, 0, 0, 0, 14, 28},
        {"touch", SpecialAttack::Electric, 0, 0, 0, 1, 0, 0, 0, 50, 10, 21},
        {"cold breath against cold", SpecialAttack::Breath, 0, 1, 0, 0, 90, 50, 0, 0, 5, 16},
        {"fire first when it has both", SpecialAttack::Breath, 1, 1, 0, 0, 50, 100, 0, 0, 5, 16},
        {"cold when fire finds no resistance", SpecialAttack::Breath, 1, 1, 0, 0, 0, 100, 0, 0, 4, 10},
        {"never heals", SpecialAttack::Breath, 3, 0, 0, 0, 100, 0, 0, 0, 0, 0},
        {"other kinds do nothing", 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dragon.AttackKinds(3) = c.fire;
        dragon.AttackKinds(4) = c.cold;
        dragon.AttackKinds(5) = c.acid;
        dragon.AttackKinds(6) = c.shock;
        MonsterRecord& victim = gudtMonsters(3);
        victim.Resistances(0) = c.fireRes;
        victim.Resistances(1) = c.coldRes;
        victim.Resistances(10) = c.acidRes;
        victim.Resistances(2) = c.shockRes;
        for (auto [r, expected] : {std::pair{0.0f, c.low}, std::pair{0.999f, c.high}}) {
            vb::ScriptRnd({r});
            vb::Integer target = 3;
            EXPECT_EQ(monGetSpecialHits(c.kind, 2, target), expected) << r;
        }
    }
    // A party member is named by -1 - slot and comes back as the slot.
    dragon.AttackKinds(3) = 1;
    gudtCharacters(0).Guilds(0).Level = 10;
    vb::ScriptRnd({0.999f});
    vb::Integer target = -1;
    EXPECT_EQ(monGetSpecialHits(SpecialAttack::Breath, 2, target), 21);
    EXPECT_EQ(target, 0);
}

}  // namespace
