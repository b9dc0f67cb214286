// What a guild level costs in experience and gold, the multi-guild penalty and the pin value.
#include <gtest/gtest.h>

#include "characters/guild_costs.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

// Costs are asked for member 0 in guild 0 unless a test moves the member. The level set here is
// the one the member holds, and level 0 costs nothing.
class GuildCosts : public test::RulesTest {
protected:
    void SetUp() override {
        test::RulesTest::SetUp();
        gudtGuilds(0).ExperienceFactor = 1;
    }
    void level(vb::Integer L) { member(0).Guilds(0).Level = L; }
};

TEST_F(GuildCosts, ExperienceAndPinAtTheFirstLevels) {
    struct Case {
        vb::Integer level;
        vb::Long exp;
    } cases[] = {{0, 0}, {1, 14}, {2, 46}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        level(k.level);
        EXPECT_EQ(kelcharGetExp(0), k.exp);
    }
    level(1);
    // The pin value is one short of the next level's cost: level 2 costs 46, so it is 45 at level
    // 1.
    EXPECT_EQ(kelcharGetPinExp(0), 45);
    // Looking ahead to level 2 must not leave the stored level raised.
    EXPECT_EQ(member(0).Guilds(0).Level, 1);
}

TEST_F(GuildCosts, GoldGrowsWithTheLevelAndTheGoldFactor) {
    // The cost grows roughly with the square of the level: 30 at level 1, 120 at level 2, 3011 at
    // level 10.
    const vb::Long plain[] = {0, 30, 120, 271, 482, 753, 1084, 1475, 1927, 2439, 3011};
    for (vb::Integer L = 0; L <= 10; ++L) {
        SCOPED_TRACE(L);
        level(L);
        EXPECT_EQ(kelcharGetGold(0), plain[L]);
    }
    level(3);
    // The factor counts in tenths of the plain cost: 10 adds the whole 271 again, and -5 takes
    // half of it away.
    gudtGuilds(0).GoldFactor = 10;
    EXPECT_EQ(kelcharGetGold(0), 542);
    gudtGuilds(0).GoldFactor = -5;
    EXPECT_EQ(kelcharGetGold(0), 136);  // 135.5 to the even whole number
}

TEST_F(GuildCosts, PenaltyFromStrongerOtherGuilds) {
    Character& c = member(0);
    level(1);
    c.Guilds(1).Level = 999;
    EXPECT_EQ(kelcharGetPenalty(0, 0), 0);  // the other guild has no quality above the current one's

    gudtGuilds(1).PenaltyFactor3 = 1;  // weight 999/999 x 1 against nothing
    EXPECT_FLOAT_EQ(kelcharGetPenalty(0, 0), 0.25f);
    EXPECT_EQ(kelcharGetExp(0), 18);  // 14.4613 plus a quarter
    level(3);
    // The same penalty of 0.25 that adds a quarter to the experience adds the full plain cost of
    // 271 to the gold.
    EXPECT_EQ(kelcharGetGold(0), 542);  // T doubled

    gudtGuilds(1).PenaltyFactor3 = 0;
    gudtGuilds(1).AbilityFactors(3) = 0.1f;
    const vb::Single other = kelcharGetPenalty(0, 0);
    // Cleared so that the second reading comes from quality 4 alone.
    gudtGuilds(1).AbilityFactors(3) = 0;
    gudtGuilds(1).AbilityFactors(4) = 0.1f;
    EXPECT_NEAR(kelcharGetPenalty(0, 0), 10 * other, 1e-6);  // fighting weighs ten times

    // A current guild at least as strong in the quality cancels it.
    gudtGuilds(0).AbilityFactors(4) = 0.1f;
    // A factor is weighted by level / 999, so an equal factor needs an equal level to draw even
    // with the other guild. A tie brings no penalty.
    c.Guilds(0).Level = 999;
    EXPECT_EQ(kelcharGetPenalty(0, 0), 0);
}

TEST_F(GuildCosts, RunTimeErrorsAreReportedAndCostNothing) {
    level(1);
    // Added to the guild's factor of 1 this makes 0, which has no logarithm.
    gudtRaces(0).ExperienceFactor = -1;  // Ln 0
    EXPECT_EQ(kelcharGetExp(0), 0);
    // The failed cost reads as 0, and the pin value is one less. The member's level must be back
    // at 1 even on this path.
    EXPECT_EQ(kelcharGetPinExp(0), -1);
    EXPECT_EQ(member(0).Guilds(0).Level, 1);
    EXPECT_NE(errorLog().find("Error 'Invalid procedure call or argument' occurred in MAINMOD2:kelcharGetExp!"),
              std::string::npos);

    member(0).Guild = 16;
    // A failed cost looks just like the free level 0; the error log is what tells them apart.
    EXPECT_EQ(kelcharGetGold(0), 0);
    EXPECT_NE(errorLog().find("Error 'Subscript out of range' occurred in MAINMOD2:kelcharGetGold!"),
              std::string::npos);
}

// Gold in hand and in the bank is added together, and meeting both costs exactly is enough. One
// gold or one experience point short refuses the level, however much there is of the other.
TEST_F(GuildCosts, LevelUpNeedsExperienceAndMoneyFromHandOrBank) {
    Character& c = member(0);
    level(1);  // 14 experience, 30 gold
    struct Case {
        int exp, gold, bank;
        bool can;
    } cases[] = {{14, 0, 30, true}, {14, 10, 20, true}, {14, 0, 29, false}, {13, 100, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.exp * 1000 + k.bank);
        c.Experience = vb::Currency(k.exp);
        c.Gold = vb::Currency(k.gold);
        c.BankGold = vb::Currency(k.bank);
        EXPECT_EQ(kelcharCanLevelUp(0), k.can);
    }
}

}  // namespace
