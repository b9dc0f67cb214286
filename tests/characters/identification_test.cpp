// Identification levels, item names at each level, identity codes and typed slots.
#include <gtest/gtest.h>

#include "characters/identification.h"
#include "tests/characters/rules_fixture.h"

using namespace keldar;

namespace {

// Four items lead through a type to a class: items point at type 1, Sword, which belongs to class
// 2, Weapon. Names at the poorer identification levels come from that chain.
class Identification : public test::RulesTest {
protected:
    void SetUp() override {
        test::RulesTest::SetUp();
        giNumItems = 4;
        gudtItems.ReDim(0, 4);
        gudtItemTypes.ReDim(0, 3);
        gudtItemClasses.ReDim(0, 3);
        gudtItemClasses(2).Name = "Weapon";
        gudtItemTypes(1) = NameEntry{"Sword", 2};
        const char* names[] = {"Nothing", "Blade of Dawn", "Wand", "Rope"};
        // Codes run from 300 to 303 along with the index, so a lookup by code has a known answer.
        for (int i = 0; i < 4; ++i) {
            gudtItems(i).Name = names[i];
            gudtItems(i).Code = static_cast<vb::Integer>(300 + i);
            gudtItems(i).ItemType = 1;
        }
        gudtItems(2).Charges = 10;
        gudtItems(2).Cursed = -1;
    }
};

TEST_F(Identification, MarginDecidesTheLevel) {
    Character& c = member(0);
    c.Guilds(0).Level = 5;            // skill = (Int + Wis) / 2 x Ln 2
    gudtItems(1).GuildLevelBase = 0;  // difficulty 25
    struct Case {
        vb::Integer statSum, level;  // skill rounds to 10, 11, 39, 40, 49, 50
    } cases[] = {{29, 3}, {32, 2}, {113, 2}, {115, 1}, {141, 1}, {144, 0}};
    // The level follows from skill minus difficulty, here 25. A margin of -15 gives level 3, -14
    // to 14 gives 2, 15 to 24 gives 1, and 25 or more gives 0. The cases stand on both sides of
    // each step: 39 - 25 = 14 is still level 2, while 40 - 25 = 15 is level 1.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.statSum);
        c.Stats(1) = k.statSum;
        EXPECT_EQ(kelcharItemIDLevel(0, 1), k.level);
    }
    c.Stats(1) = 150;
    gudtItems(1).BasePrice = 99;
    gudtItems(1).GuildLevelBase = 4;
    gudtItems(1).Level = 2;  // difficulty 41: margin 52 - 41 = 11
    EXPECT_EQ(kelcharItemIDLevel(0, 1), 2);
    c.Guilds(0).Level = 0;  // no skill at all
    EXPECT_EQ(kelcharItemIDLevel(0, 1), 3);
    EXPECT_EQ(kelIDLevelName(0), "Completely Identified");
    EXPECT_EQ(kelIDLevelName(2), "Partially identified");
    // Numbers past the last level fall back to the poorest name.
    EXPECT_EQ(kelIDLevelName(7), "Barely identified");
}

TEST_F(Identification, NamesAtEveryLevel) {
    // Level 0 shows the name with alignment, charges and curse; level 1 the bare name, 2 the type,
    // 3 the class. Other numbers show nothing of the item. Negative charges drop the brackets, and
    // item 0 reads Nothing at whatever level.
    struct Case {
        vb::Integer item, level, alignment, charges;
        const char* name;
    } cases[] = {
        {2, 0, 1, 3, "Wand (g) [3] (cursed)"},
        {2, 0, 0, 0, "Wand [0] (cursed)"},  // a charged item shows its empty charges
        {2, 0, 3, -2, "Wand (e) (cursed)"},
        {1, 0, 0, 0, "Blade of Dawn"},
        {1, 0, 2, 5, "Blade of Dawn (n) [5]"},
        {1, 1, 2, 5, "Blade of Dawn"},
        {1, 2, 2, 5, "Sword"},
        {1, 3, 2, 5, "Weapon"},
        {1, 4, 0, 0, "Unidentified Item"},
        {1, -1, 0, 0, "Unidentified Item"},
        {0, 3, 1, 9, "Nothing"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(kelItemName(k.item, k.level, k.alignment, k.charges), k.name);
    }
}

TEST_F(Identification, IdentityCodesAndTypedSlots) {
    EXPECT_EQ(kelGetItemIndex(302), 2);
    EXPECT_EQ(kelGetItemIndex(300), -1);  // entry 0 is never returned
    gudtItems(3).Code = 300;
    EXPECT_EQ(kelGetItemIndex(300), 3);
    EXPECT_EQ(kelGetItemIndex(999), -1);
    // Row 2 still holds code 302, but the search ends at giNumItems and no longer reaches it.
    giNumItems = 1;
    EXPECT_EQ(kelGetItemIndex(302), -1);
    giNumItems = 4;

    partyOf(2);
    // Typed slots are looked up on the active character, so the items go to member 1.
    giActiveChar = 1;
    member(1).Items(7).Item = 2;
    member(1).Items(8).Item = 3;
    // An item without a name makes its slot count as unusable, which is why 8 is refused along
    // with the empty slot 9.
    gudtItems(3).Name = "";
    struct Case {
        // Empty text gives 0, distinct from the -1 of a refusal. Otherwise the leading number
        // counts: text after it is ignored, and 6.6 is rounded to 7.
        const char* text;
        vb::Integer slot;
    } cases[] = {{"", 0},    {"7", 7},  {"7x", 7}, {" 7", 7},   {"6.6", 7}, {"0", -1},
                 {"40", -1}, {"8", -1}, {"9", -1}, {"abc", -1}, {"-7", -1}, {"99999", -1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(kelcharParseSlot(k.text), k.slot);
    }
    // Even 99999, too large for a vb::Integer, is refused without a logged error.
    EXPECT_TRUE(errorLog().empty());
}

}  // namespace
