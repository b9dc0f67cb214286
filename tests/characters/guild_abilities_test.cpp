// Thieving beside and away from a chest, the reference values of the ratings and the side results.
#include <gtest/gtest.h>

#include "characters/guild_abilities.h"
#include "monsters/room_groups.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

// Calls to kelcharGetGuildAbility pass the member, the kind of ability and whether to ignore the
// chest. The kinds named here are 0 thieving, 1 backstabbing, 4 fighting and 5 perception.
class Abilities : public test::RulesTest {};

TEST_F(Abilities, ThievingCeilingAndFloorWhateverTheTable) {
    EXPECT_NEAR(kelcharGetAbilityCeiling(0), 241.2, 0.05);
    EXPECT_NEAR(kelcharGetAbilityFloor(0), 37.54, 0.005);
    // A changed guild table must not move the ceiling, which is a fixed reference rather than the
    // best value the current guilds allow.
    gudtGuilds(3).AbilityFactors(0) = 7;
    EXPECT_NEAR(kelcharGetAbilityCeiling(0), 241.2, 0.05);
}

TEST_F(Abilities, ThievingBesideAChestStaysWithinItsLimits) {
    giNumMonsters = 2;
    gudtMonsters.ReDim(0, 2);
    // Row 1 of gudtMonsters stands for the chest's monster. Its level enters the result through a
    // logarithm, so it has to be above 0.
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
        {1, 100, false, 5},      // clamped up beside the chest
        {1, 100, true, 3.604},   // the same character away from it
        {0, 100, false, 8.108},  // the city knows no penalty
    };
    for (const Case& k : cases) {
        // The keys come out as 10, 11 and 0, which tells the three cases apart in a failure
        // message.
        SCOPED_TRACE(k.dungeonLevel * 10 + k.noChest);
        c.DungeonLevel = k.dungeonLevel;
        gudtMonsters(1).Level = k.chestLevel;
        EXPECT_NEAR(kelcharGetGuildAbility(0, 0, k.noChest), k.value, 0.001);
    }
    // The same guild level, factor and statistics that the ratings table below places at the
    // thieving ceiling. Beside a chest the result is held at 98, the counterpart of the lower
    // limit of 5.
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
    // A marker value: with no guild offering the ability, the factor and level are reset to 0 but
    // the guild number is left alone. Callers can trust giAbilityGuild only when the factor is not
    // 0.
    giAbilityGuild = 7;
    EXPECT_EQ(kelcharGetGuildAbility(0, 2, true), 0);
    EXPECT_EQ(giAbilityGuild, 7);  // kept from before
    EXPECT_EQ(gsngAbilityFactor, 0);
    EXPECT_EQ(giAbilityGuildLevel, 0);

    gudtGuilds(2).AbilityFactors(2) = 2;
    // Guild 2 gives 2 x 10 = 20 and guild 5 gives 4 x 5 = 20. A later guild must be strictly
    // better to replace the earlier one, so all three side results describe guild 2.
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

TEST_F(Abilities, FightingPerceptionRatingsAndSpellPoints) {
    Character& c = member(0);
    c.Guilds(0).Level = 1;
    gudtGuilds(0).AbilityFactors(4) = 1;
    EXPECT_NEAR(kelcharGetGuildAbility(0, 4, true), 0.7686, 0.0001);
    gudtGuilds(0).AbilityFactors(4) = 3;
    c.Guilds(0).Level = 100;
    EXPECT_NEAR(kelcharGetGuildAbility(0, 4, true), 3.8742, 0.0001);

    c.Guilds(0).Level = 1;  // the logarithm's term is 0
    gudtGuilds(0).AbilityFactors(5) = 1;
    c.Stats(2) = 10;
    struct Perceived {
        vb::Integer dungeonLevel;
        double value;
    } perceived[] = {{1, 8.3}, {2, 6.3}, {3, 5}};  // two points a level, never below 5
    // The loss per dungeon level takes 8.3 to 6.3 and would then give 4.3, which is raised to 5.
    for (const Perceived& k : perceived) {
        c.DungeonLevel = k.dungeonLevel;
        EXPECT_NEAR(kelcharGetGuildAbility(0, 5, true), k.value, 0.0001) << k.dungeonLevel;
    }

    // Ratings are whole numbers from 1 to 100, rounded and not cut: 46.77 becomes 47 and 58.54
    // becomes 59.
    struct Rated {
        const char* name;
        vb::Integer kind, level;
        vb::Single factor;
        vb::Integer dexterity, wisdom, rating;
    } rated[] = {
        {"thieving at the floor", 0, 1, 5, 2, 2, 1},  // exactly 0, told as 1
        {"thieving at the ceiling", 0, 999, 9, 40, 30, 100},
        {"fighting", 4, 1, 2, 10, 10, 20},        // 19.82
        {"perception", 5, 10, 3, 10, 10, 47},     // 46.77
        {"backstabbing", 1, 500, 2, 10, 10, 59},  // 58.54
    };
    for (const Rated& k : rated) {
        SCOPED_TRACE(k.name);
        // Factors left in guild 0 by the checks above or by an earlier row would otherwise still
        // be in the table.
        for (vb::Integer kind = 0; kind < 6; ++kind) gudtGuilds(0).AbilityFactors(kind) = 0;
        gudtGuilds(0).AbilityFactors(k.kind) = k.factor;
        c.Guilds(0).Level = k.level;
        c.Stats(5) = k.dexterity;
        c.Stats(2) = k.wisdom;
        EXPECT_EQ(kelcharGetRating(0, k.kind), k.rating);
    }

    c.Stats(1) = 12;
    c.Stats(2) = 9;
    // The two modifiers do not cancel out: counting them would raise the sum of the statistics
    // from 21 to 22, and 105 is 5 x 21.
    c.StatMods(1) = 5;
    c.StatMods(2) = -4;
    EXPECT_EQ(kelcharGetMaxSpellPoints(0), 105);  // the modifiers do not count
}

}  // namespace
