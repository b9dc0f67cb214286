// Thieving beside and away from a chest, the reference values of the ratings and the side results.
#include <gtest/gtest.h>

#include "characters/guild_abilities.h"
#include "monsters/room_groups.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

class Abilities : public test::RulesTest {};

TEST_F(Abilities, ThievingCeilingAndFloorWhateverTheTable) {
    EXPECT_NEAR(kelcharGetAbilityCeiling(0), 241.2, 0.05);
    EXPECT_NEAR(kelcharGetAbilityFloor(0), 37.54, 0.005);
    gudtGuilds(3).AbilityFactors(0) = 7;
    EXPECT_NEAR(kelcharGetAbilityCeiling(0), 241.2, 0.05);
}

TEST_F(Abilities, ThievingBesideAChestStaysWithinItsLimits) {
    giNumMonsters = 2;
    gudtMonsters.ReDim(0, 2);
    gudtRoomHeader.ChestMonster = 1;
    Character& c = member(0);
    c.Guilds(0).Level = 1;
    gudtGuilds(0).AbilityFactors(0) = 1;
    c.Area = 3;
    struct Case {
        vb::Integer dungeonLevel, chestLevel;
        bool noChest;
        double value;
    } cases[] = {
        {1, 100, false, 5},     // clamped up beside the chest
        {1, 100, true, 3.604},  // the same character away from it
        {0, 100, false, 8.108}, // the city knows no penalty
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.dungeonLevel * 10 + k.noChest);
        c.DungeonLevel = k.dungeonLevel;
        gudtMonsters(1).Level = k.chestLevel;
        EXPECT_NEAR(kelcharGetGuildAbility(0, 0, k.noChest), k.value, 0.001);
    }
    gudtGuilds(0).AbilityFactors(0) = 9;
    c.Guilds(0).Level = 999;
    c.Stats(5) = 40;
    c.Stats(2) = 30;
    c.DungeonLevel = 1;
    gudtMonsters(1).Level = 1;
    EXPECT_EQ(kelcharGetGuildAbility(0, 0, false), 98);
    gudtMonsters(1).Level = 0;  // Ln 0 is the caller's error
    EXPECT_THROW(kelcharGetGuildAbility(0, 0, false), vb::Error);
}

TEST_F(Abilities, SideResultsNameTheBestGuild) {
    Character& c = member(0);
    giAbilityGuild = 7;
    EXPECT_EQ(kelcharGetGuildAbility(0, 2, true), 0);
    EXPECT_EQ(giAbilityGuild, 7);  // kept from before
    EXPECT_EQ(gsngAbilityFactor, 0);
    EXPECT_EQ(giAbilityGuildLevel, 0);

    gudtGuilds(2).AbilityFactors(2) = 2;
    gudtGuilds(5).AbilityFactors(2) = 4;
    c.Guilds(2).Level = 10;
    c.Guilds(5).Level = 5;  // the same value: the lower guild wins
    EXPECT_EQ(kelcharGetGuildAbility(0, 2, true), 20);
    EXPECT_EQ(giAbilityGuild, 2);
    EXPECT_EQ(gsngAbilityFactor, 2);
    EXPECT_EQ(giAbilityGuildLevel, 10);

    gudtGuilds(2).AbilityFactors(5) = 10;
    c.Stats(2) = 50;
    c.DungeonLevel = 1;
    EXPECT_EQ(kelcharGetGuildAbility(0, 5, true), 90);  // perception's upper limit
}

}  // namespace
