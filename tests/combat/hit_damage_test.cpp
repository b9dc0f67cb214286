// The blow formula and bringing the next monster forward, with scripted draws.
#include <gtest/gtest.h>

#include "combat/hit_damage.h"
#include "platform/vb/vb.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

class HitDamage : public test::MonstersTest {
protected:
    // Draw r that makes a roll Int(r x 100) + 1 come out as k.
    static vb::Single roll(int k) { return (k - 1) / 100.0f + 0.005f; }
    // A blow with full health on both sides, skipping the defence adjustment (the 1 in 1000).
    static vb::Integer blow(vb::Integer a, vb::Integer d, int hitRoll, vb::Integer base = 10, vb::Single m = 1) {
        vb::ScriptRnd({0.5f, 0.0f, 0.0f, roll(hitRoll)});
        return monHitDamage(a, d, 0, base, m, 100, 100);
    }
};

TEST_F(HitDamage, HitChanceDecidesTheLastDraw) {
    struct Case {
        vb::Integer attack, defence;
        int chance;
    } cases[] = {{100, 50, 75}, {50, 100, 25}, {60, 60, 50}, {100, 0, 98}, {0, 0, 50}, {-10, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.attack << " against " << c.defence);
        EXPECT_EQ(monHitChance(c.attack, c.defence), c.chance);
        EXPECT_GT(blow(c.attack, c.defence, c.chance - 1), 0);
        EXPECT_EQ(blow(c.attack, c.defence, c.chance), 0);
    }
}

TEST_F(HitDamage, DamageCurveAndAKnownBlow) {
    const std::pair<vb::Integer, vb::Integer> curve[] = {{1, 1}, {2, 5}, {10, 11}, {30, 22}, {100, 77}};
    for (auto [t, w] : curve) EXPECT_EQ(monDamageCurve(t), w) << t;
    // Base 10: w 11, level factor (ln 5 + 1) / ln 1.2, base factor 12 / 30, roll factor 1.1.
    EXPECT_EQ(blow(100, 50, 1), 6);
    // Attack 100 over defence 50 raises the damage by the adjustment -7 - Int(-6 x 0) + 1.
    vb::ScriptRnd({0.5f, 0.0f, 0.5f, roll(1)});
    EXPECT_EQ(monHitDamage(100, 50, 0, 10, 1, 100, 100), 12);
}

TEST_F(HitDamage, OneBlowInAThousandSkipsTheDefence) {
    vb::ScriptRnd({0.5f, 0.0f, 0.5f, roll(1)});
    EXPECT_EQ(monHitDamage(10, 1000, 0, 10, 1, 100, 100), 0);
    EXPECT_EQ(blow(10, 1000, 1), 6);
}

TEST_F(HitDamage, AlwaysFourDraws) {
    for (int hit : {1, 100}) {
        vb::ScriptRnd({0.5f, 0.5f, 0.5f, roll(hit), 0.25f});
        monHitDamage(30, 20, 5, 12, 2, 50, 80);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 1u);
    }
}

TEST_F(HitDamage, MultiplierAndHealth) {
    const vb::Integer tenth = blow(100, 50, 1, 40, 0.1f);
    EXPECT_EQ(blow(100, 50, 1, 40, 0), tenth);
    EXPECT_EQ(blow(100, 50, 1, 40, -1), tenth);
    EXPECT_GT(blow(100, 50, 1, 40, 2), blow(100, 50, 1, 40, 1));
    // At no health an attacker fights with half its attack and half its damage base.
    vb::ScriptRnd({0.7f, 0.3f, 0.5f, roll(1)});
    const vb::Integer hurt = monHitDamage(100, 50, 3, 40, 1, 0, 100);
    vb::ScriptRnd({0.7f, 0.3f, 0.5f, roll(1)});
    EXPECT_EQ(monHitDamage(50, 50, 3, 20, 1, 100, 100), hurt);
}

TEST_F(HitDamage, HugeBlowsStopAtTheIntegerLimit) {
    vb::ScriptRnd({0.99f, 0.0f, 0.0f, roll(1)});
    EXPECT_EQ(monHitDamage(30000, 1, 30000, 30000, 1000, 100, 0), 32767);
}

TEST_F(HitDamage, NextMonsterHitsSpreadAroundTheBase) {
    struct Case {
        vb::Integer base;
        vb::Single direction, spread;
        vb::Integer hits;
    } cases[] = {
        {4, 0.0f, 0.99f, 3},  {4, 0.5f, 0.0f, 5},   {1, 0.0f, 0.5f, 1},     {1, 0.9f, 0.5f, 2},
        {40, 0.0f, 0.0f, 39}, {40, 0.5f, 0.0f, 41}, {40, 0.2f, 0.999f, 30}, {40, 0.7f, 0.999f, 50},
    };
    gudtMonsters(2).Attack = 17;
    gudtMonsters(2).Defence = 9;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " " << c.direction << " " << c.spread);
        gudtMonsters(2).AverageHits = c.base;
        gudtRoomGroups(1) = group(2, 3);
        vb::ScriptRnd({c.direction, c.spread});
        monRollHits(1);
        EXPECT_EQ(gudtRoomGroups(1).Hits, c.hits);
        EXPECT_EQ(gudtRoomGroups(1).MaxHits, c.hits);
        EXPECT_EQ(gudtRoomGroups(1).Attack, 17);
        EXPECT_EQ(gudtRoomGroups(1).Defence, 9);
    }
    gudtRoomGroups(2) = group(2, 0);
    vb::ScriptRnd({0.5f, 0.5f});
    monRollHits(2);
    EXPECT_EQ(gudtRoomGroups(2), group(2, 0));
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 2u);
}

}  // namespace
