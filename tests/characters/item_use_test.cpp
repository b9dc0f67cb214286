// Using an item: the gate, casting from it, alignment, spell points, youth and statistic potions.
#include <gtest/gtest.h>

#include "characters/item_use.h"
#include "combat/combat_actions.h"
#include "monsters/room_groups.h"
#include "tests/characters/items_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

class ItemUse : public test::ItemsTest {
protected:
    void SetUp() override {
        test::ItemsTest::SetUp();
        member(0).DungeonLevel = 1;
        ItemRecord& youth = gudtItems(addItem("Youth", 26));
        youth.SpecialKind = 13;
        youth.Charges = 1;
        youth.StatMods(0) = 2;   // Strength
        youth.StatMods(3) = -1;  // Constitution
        ItemRecord& wand = gudtItems(addItem("Wand", 30));
        wand.Charges = 5;
        wand.Spell = 2;       // spell row 1
        wand.SpellLevel = 3;  // its casts are free: no knowledge or spell points needed
        gudtSpells.ReDim(0, 2);
        gudtSpells(1).Class = 1;  // healing, outside combat
        gudtSpells(2).Class = 0;
        gudtSpells(2).DamageBase = 10;
        gudtRoomGroups = RoomGroups{};
        gudtCombatActions = {};
    }
    void TearDown() override {
        gudtRoomGroups = RoomGroups{};
        gudtCombatActions = {};
        test::ItemsTest::TearDown();
    }
    void use(vb::Integer slot) { kelcharUseItem(0, slot); }
    // The posted lines without the hall of records' announcements of a new best value.
    Lines told() const {
        Lines out;
        for (const std::string& m : messages)
            if (m.find("set the record") == std::string::npos) out.push_back(m);
        return out;
    }
};

TEST_F(ItemUse, YouthPotionsStopAtSixteen) {
    struct Case {
        vb::Integer code;
        vb::Single age;
        vb::Single after;
        const char* message;
    } cases[] = {{13, 5940, 5840, "You cannot get any younger."},
                 {13, 6205, 5840, "You are now one year younger."},
                 {14, 9490, 5840, "You are now ten years younger."},  // exactly sixteen is not too young
                 {14, 9489, 5840, "You cannot get any younger."}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.age);
        item("Youth").SpecialKind = k.code;
        member(0).Age = k.age;
        member(0).Stats(0) = 11;
        member(0).Stats(3) = 11;
        give(1, "Youth", 0, 1);
        messages.clear();
        use(1);
        EXPECT_EQ(member(0).Age, k.after);
        EXPECT_EQ(told(),
                  (Lines{k.message, "Your Strength has increased by 2.", "Your Constitution has decreased by 1."}));
        EXPECT_EQ(member(0).Items(1).Item, 0);  // spent: gone
    }
}

TEST_F(ItemUse, AnOpposedPotionTakesAwayInsteadOfGiving) {
    member(0).Age = 7000;
    member(0).Alignment = 2;  // evil; the potion is good
    give(1, "Youth", 1, 1);
    use(1);
    EXPECT_EQ(member(0).Age, 7000);
    EXPECT_EQ(member(0).Stats(0), 9);
    EXPECT_EQ(member(0).Stats(3), 10);  // a lowering item still lowers
    EXPECT_EQ(told(), (Lines{"Your Strength has decreased by 2.", "Your Constitution has decreased by 1."}));
    EXPECT_EQ(messages.back(), "You have just set the record for Healthiest Character!");  // a lowering is offered too
}

TEST_F(ItemUse, StatisticsAreHeldBetweenTheRaceBounds) {
    item("Youth").SpecialKind = 1;
    item("Youth").StatMods(3) = -20;
    member(0).Stats(0) = 22;  // max 18 + 5 = 23
    give(1, "Youth", 0, 1);
    use(1);
    EXPECT_EQ(member(0).Stats(0), 23);
    EXPECT_EQ(member(0).Stats(3), 3);
    EXPECT_EQ(told(), (Lines{"Your Constitution has decreased by 20."}));
}

TEST_F(ItemUse, TheGateAndTheAlignmentOfTheItem) {
    give(1, "Wand", 0, 0);
    use(1);
    addItem("Rope");  // no record charges
    give(2, "Rope");
    use(2);
    member(0).Alignment = 2;
    give(3, "Wand", 1, 3);  // a good wand on an evil character keeps its charge
    use(3);
    EXPECT_EQ(member(0).Items(3).Charges, 3);
    member(0).Alignment = 1;
    item("Youth").SpecialKind = 11;
    give(4, "Youth", 1, 1);  // a good potion on a neutral character: spent for nothing
    use(4);
    EXPECT_EQ(member(0).Items(4).Item, 0);
    EXPECT_EQ(member(0).SpellPoints, 0);
    member(0).Alignment = 0;
    give(4, "Youth", 1, 1);
    use(4);
    EXPECT_EQ(member(0).SpellPoints, 50);
    ItemRecord& staff = gudtItems(addItem("Staff", 1));  // a weapon: it casts only while worn
    staff.Charges = 5;
    staff.Spell = 2;
    staff.SpellLevel = 3;
    give(6, "Staff", 0, 2);
    use(6);
    EXPECT_EQ(member(0).Items(6).Charges, 2);
    EXPECT_EQ(messages,
              (Lines{"\"Ann\", the Item is out of charges!", "\"Ann\", the Item doesn't appear to do much of anything.",
                     "Nothing Happens.", "Nothing Happens.", "Item must be Equipped to use!"}));
    member(0).Status = 1;  // the dead use nothing
    give(4, "Youth", 1, 1);
    use(4);
    EXPECT_EQ(member(0).Items(4).Charges, 1);
}

TEST_F(ItemUse, AmongPeacefulMonstersHealingIsCastAndCombatIsQueued) {
    gudtRoomGroups(0).Count = 2;
    gudtRoomGroups(0).Hostile = 0;
    give(5, "Wand", 0, 3);
    use(5);  // healing spell: cast at once, one charge spent
    EXPECT_EQ(member(0).Items(5).Charges, 2);
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 0);
    item("Wand").Spell = 3;  // a combat spell: the encounter turns hostile and the cast waits
    use(5);
    EXPECT_EQ(gudtRoomGroups(0).Hostile, 1);
    EXPECT_EQ(member(0).Items(5).Charges, 2);
    EXPECT_EQ(gudtCombatActions(0).Action, 0);
    EXPECT_EQ(gudtCombatActions(0).Spell, 1002);
    EXPECT_EQ(gudtCombatActions(0).ItemSlot, 5);
}

}  // namespace
