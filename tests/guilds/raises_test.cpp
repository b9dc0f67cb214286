// Attack and defence parts of the guilds and the attacks per round a level brings.
#include <gtest/gtest.h>

#include "guilds/guild_raises.h"
#include "tests/guilds/guild_fixture.h"

namespace keldar::test {
namespace {

using RaiseTest = GuildTest;

// Levels sit on both sides of the steps for factor 9 (35 and 36, 49 and 50, 130 and 131) and for
// factor 5 (90 and 91). The steps are uneven: the second comes 14 levels after the first, the
// fifth at least 36 after the fourth. Factor 10 gives 7 at level 7, and factors of 0 and -1 give
// none even at 500. Factor 11 throws.
TEST_F(RaiseTest, TheAttackCountFollowsTheMultipleSwingsFactor) {
    struct Case {
        vb::Single factor;
        vb::Integer level, count;
    } cases[] = {{9, 35, 0},  {9, 36, 1}, {9, 49, 1}, {9, 50, 2}, {9, 69, 3},  {9, 95, 4},  {9, 130, 4},
                 {9, 131, 5}, {5, 90, 0}, {5, 91, 1}, {10, 7, 7}, {0, 500, 0}, {-1, 500, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.factor << " at " << k.level);
        EXPECT_EQ(kelGuildAttackCount(k.factor, k.level), k.count);
    }
    EXPECT_THROW(kelGuildAttackCount(11, 5), vb::Error);
}

TEST_F(RaiseTest, TheCountStepNeverLowersTheCount) {
    // Ability factor 3 is the one the count reads. With 9, level 50 gives 2 as in the table above.
    gudtGuilds(1).AbilityFactors(3) = 9;
    kelGuildAttackCountStep(1, 50);
    EXPECT_EQ(ann().Swings, 2);
    ann().Swings = 4;
    // Level 69 would give 3, but the 4 already reached stays.
    kelGuildAttackCountStep(1, 69);
    EXPECT_EQ(ann().Swings, 4);
}

TEST_F(RaiseTest, ARaiseCountsOnlyBeyondTheBestPartOfTheOtherGuilds) {
    struct Case {
        const char* name;
        // A raise adds 2 to the guild's own part, and Attack grows by what passes the best other
        // part. From 5 to 7 against 6 gives 10 + 1 = 11; against 9 it gives nothing; from 6 to 8
        // with no rival it gives 10 + 2 = 12.
        vb::Single own, other, attackAfterRaise, attackAfterTakeBack, ownAfterTakeBack;
    } cases[] = {
        {"5 to 7 past another's 6", 5, 6, 11, 10, 5},
        {"stays below another's 9", 5, 9, 10, 10, 5},
        {"the best part alone", 6, 0, 12, 10, 6},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ann().Attack = 10;
        ann().Guilds(1).AttackPart = k.own;
        ann().Guilds(2).AttackPart = k.other;
        modSetNewAD(1, 0);
        EXPECT_FLOAT_EQ(ann().Guilds(1).AttackPart, k.own + 2);
        EXPECT_FLOAT_EQ(ann().Attack, k.attackAfterRaise);
        // With -1 the call takes the raise back. It must subtract the same share that was added,
        // or Attack would drift away from 10.
        modSetNewAD(1, -1);
        EXPECT_FLOAT_EQ(ann().Attack, k.attackAfterTakeBack);
        EXPECT_FLOAT_EQ(ann().Guilds(1).AttackPart, k.ownAfterTakeBack);
    }
    EXPECT_FLOAT_EQ(ann().Guilds(1).DefencePart, 0);
}

TEST_F(RaiseTest, TheScheduleRaisesAtItsIntervalAndNotAboveTheLastRaiseLevel) {
    ann().Guild = 1;
    struct Case {
        vb::Integer level;
        vb::Single attack;
    } cases[] = {{4, 0}, {5, 2}, {10, 4}, {20, 6}, {101, 6}};
    // The parts add up from case to case, so the order matters: 5, 10 and 20 each add 2, while 4
    // and 101 add nothing.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.level);
        ann().Guilds(1).Level = k.level;
        kelGuildRaiseSchedule(1, k.level);
        EXPECT_FLOAT_EQ(ann().Guilds(1).AttackPart, k.attack);
    }
    ann().ADInterval = 77;
    kelGuildRaiseSchedule(1, 101);
    EXPECT_EQ(ann().ADInterval, 77);  // above the last raise level nothing changes
    // A divisor of 0.5 ends in an error instead of a raise.
    gudtGuilds(1).RaiseDivisor = 0.5f;
    EXPECT_THROW(kelGuildRaiseSchedule(1, 5), vb::Error);
}

TEST_F(RaiseTest, AboveTheBaseLevelTheStoredIntervalDecides) {
    ann().Guild = 1;
    const vb::Integer next = kelcharGetADInterval(1, 21);
    // Guards the rest of the test: the next raise must lie ahead of level 21 for the two calls to
    // differ.
    ASSERT_GT(next, 21);
    ann().ADInterval = 0;
    kelGuildRaiseSchedule(1, 21);  // below the level: the interval is taken afresh first
    EXPECT_EQ(ann().ADInterval, next);
    ann().ADInterval = next;
    kelGuildRaiseSchedule(1, next);
    // The part is 2 after both calls, so level 21 refreshed the stored level without a raise and
    // the single raise came at that level.
    EXPECT_FLOAT_EQ(ann().Guilds(1).AttackPart, 2);
}

}  // namespace
}  // namespace keldar::test
