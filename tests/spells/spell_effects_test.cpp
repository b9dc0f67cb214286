// Protection strength, the rebuilt conditions and resistances, and the random refill.
#include <gtest/gtest.h>

#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "spells/spell_effects.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "tests/support/rules/folder_test.h"

using namespace keldar;

namespace {

// The tests build one race and one character in the global tables, set what items and spells
// grant, and call the rebuild or the refill on character 0. kelcharClearSpellEffects derives
// conditions 3 to 6 and the resistances anew from race, item and effect fields, so the tests write
// the sources first and read the results afterwards. The fixture needs no maze or spell table.
class SpellEffects : public test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        giNumRaces = 1;
        gudtRaces.ReDim(0, 1);
        // A different value per index, 40 to 50, so a resistance copied from the wrong slot would
        // show.
        for (long k = 0; k <= 10; ++k) gudtRaces(0).Resistances(k) = static_cast<vb::Integer>(40 + k);
        gudtCharacters.ReDim(0, 0);
        Character& c = gudtCharacters(0);
        c.Guild = 1;
        c.Guilds(1).Level = 7;
        c.DungeonLevel = 1;
    }
    Character& c() { return gudtCharacters(0); }
};

// Strength is not proportional to the condition: negative values, 0 and 1 all give 0, while 10
// gives 16 and 50 gives 46.
TEST_F(SpellEffects, ProtectionStrength) {
    const std::pair<vb::Integer, vb::Integer> cases[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {10, 16}, {50, 46}};
    for (auto [value, strength] : cases) {
        SCOPED_TRACE(value);
        c().Conditions(6) = value;
        EXPECT_EQ(kelcharGetProtection(0), strength);
    }
}

TEST_F(SpellEffects, NothingGrantedLeavesTheRace) {
    // Stale values stand in the results beforehand, so the test fails if the rebuild merely adds
    // to what it finds.
    for (long k = 3; k <= 6; ++k) c().Conditions(k) = 9;
    c().Resistances(2) = 90;
    kelcharClearSpellEffects(0);
    for (long k = 3; k <= 6; ++k) EXPECT_EQ(c().Conditions(k), 0) << k;
    for (long k = 0; k <= 10; ++k) EXPECT_EQ(c().Resistances(k), 40 + k) << k;
}

TEST_F(SpellEffects, ItemsReplaceTheRaceAndSpellsRaiseIt) {
    c().ItemResistances(0) = 10;  // lower than the race's 40, and still taken
    c().ItemResistances(1) = 60;
    c().SpellResistances(0) = 30;
    c().SpellResistances(1) = 50;
    c().SpellResistances(2) = 95;
    // Items are applied before spells, and a spell counts only where it is higher. Index 0 goes
    // 40, 10, 30; index 1 goes 40 + 1, 60 and stays, as 50 is lower; index 2 goes from 42 to 95;
    // index 3 keeps the race's 43.
    kelcharClearSpellEffects(0);
    EXPECT_EQ(c().Resistances(0), 30);
    EXPECT_EQ(c().Resistances(1), 60);
    EXPECT_EQ(c().Resistances(2), 95);
    EXPECT_EQ(c().Resistances(3), 43);
}

TEST_F(SpellEffects, ItemPowersAndEffectBits) {
    struct Case {
        const char* what;
        vb::Long effectBits, itemBits;
        vb::Integer levitating, invisible, seeInvisible, protectedValue;
    } cases[] = {
        {"effect bit 3 alone", 1 << 3, 0, -1, 0, 0, 0},
        {"item protection at guild level 7", 0, 1 << 2, 0, 0, 0, 4},
        {"effect protection", 1 << 6, 0, 0, 0, 0, 4},
        {"item levitate, invisible, see invisible", 0, 0b1011, -1, -1, -1, 0},
        {"effect invisible and see invisible", 0b110000, 0, 0, -1, -1, 0},
        {"weapon powers grant nothing", 0, 0b1111110000, 0, 0, 0, 0},
    };
    // The two masks number their powers differently: protection is bit 6 among effects but bit 2
    // among items. Granted flags are -1, while protection holds a number.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        c().EffectBits = k.effectBits;
        c().ItemBits = k.itemBits;
        kelcharClearSpellEffects(0);
        EXPECT_EQ(c().Conditions(3), k.levitating);
        EXPECT_EQ(c().Conditions(4), k.invisible);
        EXPECT_EQ(c().Conditions(5), k.seeInvisible);
        EXPECT_EQ(c().Conditions(6), k.protectedValue);
    }
}

TEST_F(SpellEffects, VitalsRefillWithinTheirMaximum) {
    c().MaxHits = 8;
    c().Stats(1) = 12;
    c().Stats(2) = 9;
    c().StatMods(1) = 5;  // 105 spell points at most
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 400; ++i) {
        // With eight possible hit values, 400 draws make it practically certain that both ends
        // turn up, so an off-by-one range is caught.
        kelcharRandomizeVitals(0);
        ASSERT_GE(c().Hits, 1);
        ASSERT_LE(c().Hits, 8);
        ASSERT_GE(c().SpellPoints, 1);
        ASSERT_LE(c().SpellPoints, 105);
        sawLow = sawLow || c().Hits == 1;
        sawHigh = sawHigh || c().Hits == 8;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // With a maximum of 0 the refill still leaves 1 hit.
    c().MaxHits = 0;
    kelcharRandomizeVitals(0);
    EXPECT_EQ(c().Hits, 1);
}

}  // namespace
