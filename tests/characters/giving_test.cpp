// Gifts between party members: gold, carried and banked items, refusals and better identification.
#include <gtest/gtest.h>

#include "characters/giving.h"
#include "characters/item_slots.h"
#include "guilds/once_only_indexes.h"
#include "tests/characters/items_fixture.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

// Member 0 is the giver and member 1 the receiver throughout; the tests judge a gift by both
// records, the posted messages and the dialogs shown.
class Giving : public test::ItemsTest {
protected:
    void SetUp() override {
        test::ItemsTest::SetUp();
        // An empty index of unique items, so that a listing found later comes from the test's own
        // steps.
        writeFile("DATA/KDATA27.KEL", "");
        addItem("Sword", 1);
        partyOf(2);
        member(1).Weapons(0) = member(1).Weapons(1) = -1;
    }
    // Gives from member 0 to member 1. A positive item is a carried slot, a negative one a banked
    // slot, and 0 gives gold alone. The call can change the number it is passed, so it goes
    // through lastItem, where a test can read it afterwards.
    void giveTo(vb::Integer item, Long gold) {
        vb::Integer g = 0, r = 1;
        lastItem = item;
        kelcharGive(g, r, lastItem, gold);
    }
    vb::Integer lastItem = 0;
};

TEST_F(Giving, GoldThenTheItemWithTwoMessages) {
    member(0).Gold = vb::Currency(1500);
    item("Sword").Unique = -1;
    give(3, "Sword");
    kelcharPlaceItem(0, 3);
    giveTo(3, 1200);
    EXPECT_TRUE(kelCheckItemIndex(item("Sword").Code));  // still in hands: still listed
    EXPECT_EQ(member(0).Gold, vb::Currency(300));
    EXPECT_EQ(member(1).Gold, vb::Currency(1200));
    EXPECT_EQ(member(0).Items(3).Item, 0);
    EXPECT_EQ(member(1).Items(1).Item, items["Sword"]);
    EXPECT_EQ(messages, (Lines{"Give of 1,200 gold to \"B\" Completed!", "Give of Item to \"B\" Completed!"}));
}

TEST_F(Giving, OnlyTheWholeGoldTheGiverHolds) {
    member(0).Gold = vb::Currency::fromDouble(10.6);
    // A request above the holding is cut to its whole part: 11 asked of 10.6 moves 10 and leaves
    // 0.6.
    giveTo(0, 11);
    EXPECT_EQ(member(1).Gold, vb::Currency(10));
    EXPECT_EQ(member(0).Gold, vb::Currency::fromDouble(0.6));
    giveTo(0, 5);  // nothing whole is left
    EXPECT_EQ(messages, Lines{"Give of 10 gold to \"B\" Completed!"});
}

TEST_F(Giving, RefusalsLeaveBothMembersAsTheyWere) {
    giNumGuilds = 12;
    give(1, "Sword");
    toggle(1);
    member(0).Items(2).Item = 0;
    // Copied after the toggle, so the comparison at the end covers the worn state of slot 1 too.
    const Character giver = member(0);
    giveTo(1, 0);
    item("Sword").SpecialKind = 500;  // guild-issued and worn: refused as guild-issued
    giveTo(1, 0);
    giveTo(2, 0);  // an empty slot: silence
    EXPECT_EQ(lastItem, 0);
    // An ordinary, unworn item again, so that only the receiver's full slots can stop the last
    // gift.
    item("Sword").SpecialKind = 0;
    give(3, "Sword");
    for (vb::Integer s = 1; s <= 39; ++s) member(1).Items(s).Item = items["Sword"];
    giveTo(3, 0);
    EXPECT_EQ(member(0).Items(3).Item, items["Sword"]);
    EXPECT_EQ(messages, (Lines{"Cannot give equipped items!", "Cannot give Guild-Issued Items!"}));
    // Full slots are told in a dialog, while the two refusals above are posted as messages.
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "\"B\" has no free slots!");
    EXPECT_EQ(dialogs->shown[0].title, "SORRY!");
    EXPECT_EQ(member(0).Items(1), giver.Items(1));
}

TEST_F(Giving, ABankItemArrivesCarriedAndKnownAsWellAsTheReceiverCan) {
    CharItem& banked = member(0).BankItems(4);
    banked.Item = items["Sword"];
    banked.IDLevel = 3;
    member(1).Stats(1) = member(1).Stats(2) = 150;  // a receiver who sees everything
    member(1).Guilds(0).Level = 30;
    // Banked slots count from 0 and are passed as minus the slot plus one, so -5 is bank slot 4.
    giveTo(-5, 0);
    EXPECT_EQ(lastItem, 1);
    EXPECT_EQ(member(0).BankItems(4).Item, 0);
    EXPECT_EQ(member(1).Items(1).Item, items["Sword"]);
    EXPECT_EQ(member(1).Items(1).IDLevel, 0);
    EXPECT_EQ(member(1).BankItems(4).Item, 0);
    EXPECT_EQ(messages, (Lines{"\"B\" identified the given item as: Sword", "Give of Item to \"B\" Completed!"}));
    messages.clear();
    // The receiver keeps the sword in slot 1, so the next gift has to land in slot 2.
    member(0).Items(2) = member(1).Items(1);
    member(0).Items(2).IDLevel = 1;
    member(1).Stats(1) = member(1).Stats(2) = 3;  // knows it no better
    member(1).Guilds(0).Level = 1;
    giveTo(2, 0);
    // A lower IDLevel means better known. A receiver who would do worse than 1 leaves the level
    // alone, and no identification message is posted.
    EXPECT_EQ(member(1).Items(2).IDLevel, 1);
    EXPECT_EQ(messages, (Lines{"Give of Item to \"B\" Completed!"}));
}

}  // namespace
