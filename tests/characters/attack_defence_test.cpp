// The statistics' share of attack and defence, paralysis and the raise levels.
#include <gtest/gtest.h>

#include "characters/attack_defence.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

// These tests pin down how much the statistics add to attack and defence, and how that share is
// taken off and put back. kelcharSetAD with 0 removes the share and with 1 adds it, so a statistic
// is changed between the two calls; gbSettingAD tells that such a bracket is open. Paralysis
// withholds the same share for as long as it lasts. All six statistics start at 10, which gives no
// share, so a test sees only what it sets itself.
class AttackDefence : public test::RulesTest {
protected:
    void SetUp() override {
        test::RulesTest::SetUp();
        Character& c = member(0);
        for (int s = 0; s < 6; ++s) c.Stats(s) = 10;
    }
};

TEST_F(AttackDefence, ShareOfEachStatistic) {
    struct Case {
        // The modifier counts with the value: 15 with a modifier of 1 gives 8, the share of a
        // plain 16.
        vb::Integer stat, value, mod, share;
    } cases[] = {
        {0, 15, 1, 8}, {1, 6, 0, -2}, {5, 12, 0, 0}, {5, 13, 0, 2},
        {2, 14, 0, 0}, {2, 15, 0, 1}, {0, 7, 0, -2}, {3, 20, 0, 0},  // Constitution has no share
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stat * 100 + k.value);
        Character& c = member(0);
        for (int s = 0; s < 6; ++s) c.Stats(s) = 10;
        c.Stats(k.stat) = k.value;
        c.StatMods(k.stat) = k.mod;
        c.Attack = c.Defence = 20;
        kelcharSetAD(0, 1);
        EXPECT_EQ(c.Attack, 20 + k.share);
        EXPECT_EQ(c.Defence, 20 + k.share);
        kelcharSetAD(0, 0);
        EXPECT_EQ(c.Attack, 20);
        // Closes the bracket opened by the removal above, while the modifier is still the one it
        // was opened with.
        kelcharSetAD(0, 1);
        c.StatMods(k.stat) = 0;
    }
}

TEST_F(AttackDefence, BracketFollowsAChangeAndRefusesASecondRemoval) {
    Character& c = member(0);
    c.Stats(0) = 14;
    c.Attack = c.Defence = 30;
    // Takes off the share of 14, which is 4, leaving 26; the call after the change adds the share
    // of 16, which is 8, making 34.
    kelcharSetAD(0, 0);
    c.Stats(0) = 16;
    kelcharSetAD(0, 1);
    EXPECT_EQ(c.Attack, 34);
    EXPECT_EQ(c.Defence, 34);

    kelcharSetAD(0, 0);
    kelcharSetAD(0, 0);  // refused
    EXPECT_EQ(c.Attack, 26);
    EXPECT_NE(errorLog().find("Error 'Attempted re-setting of AD while processing' occurred in MAINMOD2:kelcharSetAD"),
              std::string::npos);
    kelcharSetAD(0, 1);
    kelcharSetAD(0, 1);  // never refused: the share counts twice
    EXPECT_EQ(c.Attack, 42);
    EXPECT_FALSE(gbSettingAD);
}

TEST_F(AttackDefence, ParalysisWithholdsTheShareUntilFreed) {
    Character& c = member(0);
    c.Stats(0) = 16;
    c.Stats(5) = 16;  // share 16
    c.Attack = 30.5f;
    c.Defence = 20;
    monSetTempModifiers(0, 0, 7);
    EXPECT_EQ(c.Attack, 14.5f);
    EXPECT_EQ(c.Defence, 4);
    EXPECT_EQ(c.Conditions(2), 7);
    // A second paralysis neither takes the share off again nor replaces the 7 by 9; otherwise
    // lifting it once would not restore the old values.
    monSetTempModifiers(0, 0, 9);  // already paralysed
    EXPECT_EQ(c.Attack, 14.5f);
    EXPECT_EQ(c.Conditions(2), 7);
    monSetTempModifiers(0, 1, 0);
    EXPECT_EQ(c.Attack, 30.5f);
    EXPECT_EQ(c.Defence, 20);
    EXPECT_EQ(c.Conditions(2), 0);
    monSetTempModifiers(0, 1, 0);  // not paralysed
    EXPECT_EQ(c.Attack, 30.5f);
    EXPECT_FALSE(gbSettingAD);
}

TEST_F(AttackDefence, NextRaiseLevel) {
    struct Case {
        vb::Integer guild, start, stretch;
        vb::Single divisor;
        vb::Integer level, next;
    } cases[] = {
        {1, 10, 100, 2, 10, 0},                           // not above the start
        {1, 10, 100, 2, 11, 13}, {1, 10, 10, 2, 11, 14},  // stretched: 13 x 1.1
        {0, 10, 100, 2, 11, 12},                          // guild 0's divisor is 3 larger: (5 + 10/18) / 5 rounds to 1
        {1, 0, 100, 2, 5, 6},                             // steps of 0 cannot advance
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.guild * 1000 + k.level);
        GuildRecord& g = gudtGuilds(k.guild);
        g.LevelLimit = k.start;
        g.RaiseThreshold = k.stretch;
        g.RaiseDivisor = k.divisor;
        EXPECT_EQ(kelcharGetADInterval(k.guild, k.level), k.next);
    }
    // The last case left guild 1 with a start of 0, so level 11 lies above it and the divisor
    // matters: zero raises an error instead of giving a level.
    gudtGuilds(1).RaiseDivisor = 0;
    EXPECT_THROW(kelcharGetADInterval(1, 11), vb::Error);
}

}  // namespace
