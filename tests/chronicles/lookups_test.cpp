// The monster-type index and the guild abilities the chronicle ranks by.
#include <gtest/gtest.h>

#include <cmath>

#include "characters/guild_abilities.h"
#include "characters/identification.h"
#include "monsters/monster_lookups.h"
#include "spells/spell_lookups.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Checks the lookups that other rules rank by: where each monster type's run lies in the table,
// and which guild gives a character the best ability or spell level. The tests set table values
// and the first character directly and then ask. Several lookups also leave the winning guild in a
// global, which has to be read before another lookup replaces it.
class Lookups : public test::ChronicleTest {};

TEST_F(Lookups, TypeIndexFindsEachRun) {
    setMonsters(6);
    const int types[] = {0, 0, 1, 1, 1, 2};
    for (int m = 0; m < 6; ++m) gudtMonsters(m).MonsterType = static_cast<vb::Integer>(types[m]);
    giNumMonsterTypes = 3;
    monIndexMonsterTypes();
    // Column 0 is a run's first monster and column 1 its last. Type 0 starts at 1 although monster
    // 0 has that type as well.
    EXPECT_EQ(giMonsterTypeIndex(0, 0), 1);
    EXPECT_EQ(giMonsterTypeIndex(0, 1), 1);
    EXPECT_EQ(giMonsterTypeIndex(1, 0), 2);
    EXPECT_EQ(giMonsterTypeIndex(1, 1), 4);
    EXPECT_EQ(giMonsterTypeIndex(2, 0), 5);
    EXPECT_EQ(giMonsterTypeIndex(2, 1), 5);
    giNumMonsterTypes = 4;  // a type without monsters keeps -1, but the last always ends the table
    monIndexMonsterTypes();
    EXPECT_EQ(giMonsterTypeIndex(3, 0), -1);
    EXPECT_EQ(giMonsterTypeIndex(3, 1), 5);
    // With the code now on monsters 2 and 4, the search must return the lower index.
    gudtMonsters(4).Code = gudtMonsters(2).Code;
    EXPECT_EQ(monFindByNumber(gudtMonsters(2).Code), 2);
    EXPECT_EQ(monFindByNumber(9999), -1);
}

TEST_F(Lookups, AbilitiesAndRatings) {
    Character& c = gudtCharacters(0);
    gudtGuilds(0).AbilityFactors(4) = 1;
    gudtGuilds(1).AbilityFactors(4) = 3;
    c.Guilds(0).Level = 1;
    EXPECT_NEAR(kelcharGetGuildAbility(0, 4, true), 0.7686, 1e-4);
    c.Guilds(0).Level = 0;
    c.Guilds(1).Level = 100;
    EXPECT_NEAR(kelcharGetGuildAbility(0, 4, true), 3.8742, 1e-4);
    // Guild 1 supplied the better value, and the lookup leaves its number here.
    EXPECT_EQ(giAbilityGuild, 1);

    // Perception at guild level 1 on dungeon level 1.
    gudtGuilds(0).AbilityFactors(5) = 1;
    // Wipes the guild levels left from above; guild 1 at level 100 would otherwise still compete.
    c = Character{};
    c.Guilds(0).Level = 1;
    c.Stats(2) = 10;
    c.DungeonLevel = 1;
    EXPECT_NEAR(kelcharGetGuildAbility(0, 5, true), 8.3, 1e-4);

    // Thieving ratings at the extremes of the bracket.
    for (int g = 0; g < 3; ++g) gudtGuilds(g).AbilityFactors(0) = 5;
    c = Character{};
    c.Guilds(0).Level = 1;
    c.Stats(5) = 2;
    c.Stats(2) = 2;
    EXPECT_EQ(kelcharGetRating(0, 0), 1);
    gudtGuilds(0).AbilityFactors(0) = 9;
    c.Guilds(0).Level = 999;
    c.Stats(5) = 40;
    c.Stats(2) = 30;
    EXPECT_EQ(kelcharGetRating(0, 0), 100);

    c = Character{};
    c.Stats(1) = 12;
    c.Stats(2) = 9;
    c.StatMods(1) = 5;
    EXPECT_EQ(kelcharGetMaxSpellPoints(0), 105);
}

TEST_F(Lookups, IdentificationAndSpellLevels) {
    Character& c = gudtCharacters(0);
    c.Stats(1) = 15;
    c.Stats(2) = 13;
    c.Guilds(0).Level = 5;
    // The two stats average (15 + 13) / 2 = 14, the factor before the logarithm; 14 x ln 2 is the
    // 9.70 used below.
    EXPECT_NEAR(kelcharGetIDSkill(0), 14 * std::log(2.0), 1e-4);
    EXPECT_EQ(kelGetMonsterIDLevel(0, 1, 0, -1), 1);  // skill 9.70 against round(30 x ln 1.6) = 14
    c.Guilds(0).Level = 0;
    EXPECT_EQ(kelcharGetIDSkill(0), 0);
    // Skill is zero here, yet the level still comes out as 3, so zero skill alone does not mean an
    // unidentified monster.
    EXPECT_EQ(kelGetMonsterIDLevel(0, 50, 20, 0), 3);

    giNumSpells = 1;
    gudtSpells.ReDim(0, 1);
    gudtSpells(0).GuildLevels(1) = 2;
    gudtSpells(0).GuildLevels(2) = 1;
    c.Guilds(1).Level = 3;  // spell level 2
    c.Guilds(2).Level = 4;  // spell level 2 too: the lower guild wins the tie
    EXPECT_EQ(kelcharGetSpellLevel(0, 0), 2);
    EXPECT_EQ(giSpellLevelGuild, 1);
    // One more guild level breaks the tie, and both the level and the guild answer must change
    // with it.
    c.Guilds(2).Level = 5;
    EXPECT_EQ(kelcharGetSpellLevel(0, 0), 3);
    EXPECT_EQ(kelcharGetSpellGuild(0, 0), 2);
}

}  // namespace
