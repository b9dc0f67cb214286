// Finding, placing, removing and recharging items; the library's record of a find; the unique
// index; identify and uncurse on a slot.
#include <gtest/gtest.h>

#include <memory>

#include "characters/item_slots.h"
#include "guilds/library_file.h"
#include "guilds/once_only_indexes.h"
#include "platform/vb/vb.h"
#include "tests/characters/items_fixture.h"
#include "tests/support/rules/recording_notices.h"

using namespace keldar;

namespace {

using Lines = std::vector<std::string>;

// Works on member 0's carried slots with three items that differ in charges: the wand has 10, the
// candle 1 and the rope none. The library is opened only by the test that needs it.
class ItemSlots : public test::ItemsTest {
protected:
    void SetUp() override {
        test::ItemsTest::SetUp();
        // The library's state lives outside the fixture, so it is reset before and after each
        // test; otherwise an opened library could reach into the next one.
        kelResetLibraryState();
        writeFile("DATA/KDATA27.KEL", "");
        gudtItems(addItem("Wand")).Charges = 10;
        gudtItems(addItem("Candle")).Charges = 1;
        addItem("Rope");
    }
    void TearDown() override {
        kelResetLibraryState();
        test::ItemsTest::TearDown();
    }
    CharItem& slot(vb::Integer s) { return member(0).Items(s); }
    // A library for the current tables with every entry never recorded, opened.
    void openLibrary() {
        giNumMonsters = 2;
        gudtMonsters.ReDim(0, 2);
        gudtMonsters(1).Code = 77;
        vb::Packer p;
        p.put(giNumMonsters);
        p.put(giNumItems);
        p.put(vb::Integer(0));
        p.put(vb::Integer(0));
        for (int i = 0; i < giNumMonsters + giNumItems; ++i) {
            LibraryEntry e;
            // Monster entries come first, so item n is entry giNumMonsters + n and the offset has
            // to be taken off again.
            e.Code = i < giNumMonsters ? gudtMonsters(i).Code : gudtItems(i - giNumMonsters).Code;
            p("", e);
        }
        writeFile("DATA/KDATA13.KEL", std::string(p.out.begin(), p.out.end()));
        ASSERT_TRUE(kelOpenLibraryFile());
    }
    LibraryEntry libraryItem(vb::Integer i) {
        LibraryEntry e;
        // The 1 selects the items' part of the library, not the monsters'.
        EXPECT_TRUE(kelGetLibraryEntry(i, 1, e));
        return e;
    }
};

// The order of the random draws is part of what is tested: alignment, then direction and size of
// the change in charges, then the icon's place. The candle, with a single charge, and the rope,
// with none, make no charge draws.
TEST_F(ItemSlots, FoundChargesAndAlignmentsFollowTheDraws) {
    struct Case {
        const char* item;
        Long mask;
        std::vector<vb::Single> draws;  // alignment draws, then the two charge draws
        vb::Integer alignment, charges;
    } cases[] = {
        {"Wand", 0, {0.0f, 0.99f}, 0, 14},  // up by Int(0.99 x 5)
        {"Wand", 1, {0.5f, 0.99f}, 0, 6},   // down by 4
        {"Wand", 1, {0.9f, 0.1f}, 0, 10},
        {"Candle", 12, {0.1f, 0.3f, 0.8f}, 3, 1},  // 0 and 1 are not in the mask: drawn again
        {"Rope", 12, {0.6f}, 2, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.item) + " " + std::to_string(k.charges));
        // Bit n of the mask allows alignment n, so 12 = 4 + 8 allows 2 and 3. A draw proposes
        // Int(draw x 4): 0.1 gives 0 and 0.3 gives 1, both refused, and 0.8 gives 3. Masks 0 and 1
        // leave the item unaligned without a draw.
        item(k.item).AlignmentMask = k.mask;
        std::vector<vb::Single> draws = k.draws;
        draws.push_back(0.0f);  // the icon's place
        vb::ScriptRnd(draws);
        ASSERT_TRUE(kelcharFindItem(0, 5, items[k.item]));
        // Nothing may be left over; a skipped draw would shift the meaning of the ones after it.
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
        EXPECT_EQ(slot(5).Item, items[k.item]);
        EXPECT_EQ(slot(5).Code, item(k.item).Code);
        EXPECT_EQ(slot(5).Alignment, k.alignment);
        EXPECT_EQ(slot(5).Charges, k.charges);
        EXPECT_EQ(slot(5).Y, 18);  // 270 twips at 15 a pixel
        EXPECT_EQ(slot(5).Equipped, 0);
    }
    // A mask with none of the four alignments ends its draws unaligned.
    item("Rope").AlignmentMask = 16;
    ASSERT_TRUE(kelcharFindItem(0, 6, items["Rope"]));
    EXPECT_EQ(slot(6).Alignment, 0);
}

TEST_F(ItemSlots, AnAttachingItemPutsItselfOnEvenWhenItCannotBeUsed) {
    ItemRecord& ring = gudtItems(addItem("Ring of Binding"));
    ring.Cursed = 2;
    ring.Attack = 3;
    ASSERT_TRUE(kelcharFindItem(0, 1, items["Ring of Binding"]));
    EXPECT_EQ(slot(1).Equipped, 1);
    EXPECT_EQ(slot(1).Cursed, 2);
    EXPECT_EQ(member(0).Attack, 3);
    // The requirement is raised only after the first ring is on. The second still gets its curse
    // mark, although it stays unworn.
    ring.MinStats(0) = 15;  // the second one cannot be worn
    partyOf(2);
    // With someone else active, the message names the finder instead of saying "you".
    giActiveChar = 1;
    ASSERT_TRUE(kelcharFindItem(0, 2, items["Ring of Binding"]));
    EXPECT_EQ(slot(2).Equipped, 0);
    EXPECT_EQ(slot(2).Cursed, 2);
    EXPECT_EQ(combatLines, (Lines{"An item you found has attached itself to you!!",
                                  "A found item has attached itself to \"Ann\"!!"}));
}

TEST_F(ItemSlots, APlacedItemStandsWhereTheObjectsWindowSaysItsIconFits) {
    // Left edge, width and height of the allowed place: X falls from 300 up to but not including
    // 340, and Y is fixed at 7.
    notices->place = {300, 40, 7};
    // The place along the width is drawn at random, so one pass would prove little. Setting X and
    // Y to -1 first makes sure that each pass writes them.
    for (int i = 0; i < 20; ++i) {
        slot(1).Item = items["Rope"];
        slot(1).X = slot(1).Y = -1;
        kelcharPlaceItem(0, 1);
        EXPECT_GE(slot(1).X, 300);
        EXPECT_LT(slot(1).X, 340);
        EXPECT_EQ(slot(1).Y, 7);
    }
}

TEST_F(ItemSlots, AUniqueItemIsListedWhileItIsInHands) {
    ItemRecord& crown = gudtItems(addItem("Crown"));
    crown.Unique = -1;
    ASSERT_TRUE(kelcharFindItem(0, 1, items["Crown"]));
    EXPECT_TRUE(kelCheckItemIndex(crown.Code));
    kelcharPlaceItem(0, 1);  // placed again: still one listing
    // One listing is a single 16-bit code, so two bytes mean that the second placing added
    // nothing.
    EXPECT_EQ(readFile("DATA/KDATA27.KEL").size(), 2u);
    kelcharRemoveItem(0, 1);
    EXPECT_FALSE(kelCheckItemIndex(crown.Code));
    EXPECT_EQ(slot(1).Code, -1);
}

TEST_F(ItemSlots, SpentItemsVanishOrStayByType) {
    // Types 25 and 31 disappear with their last charge, while 29 and 4 stay in the slot with 0
    // charges.
    for (auto [type, stays] : {std::pair{25, false}, std::pair{31, false}, std::pair{29, true}, std::pair{4, true}}) {
        SCOPED_TRACE(type);
        item("Wand").ItemType = static_cast<vb::Integer>(type);
        give(3, "Wand", 0, 2);
        kelcharSubtractItemUse(0, 3);
        EXPECT_EQ(slot(3).Charges, 1);
        kelcharSubtractItemUse(0, 3);
        EXPECT_EQ(slot(3).Item, stays ? items["Wand"] : 0);
        EXPECT_EQ(slot(3).Charges, 0);
        // A use with nothing left must not take the charges below 0.
        kelcharSubtractItemUse(0, 3);
        EXPECT_EQ(slot(3).Charges, 0);
    }
}

TEST_F(ItemSlots, GuildItemsAreRechargedInTheCity) {
    giNumGuilds = 12;
    item("Wand").SpecialKind = 503;
    give(1, "Wand", 0, 3);
    give(2, "Candle", 0, 0);  // not guild-issued: stays empty
    kelcharRechargeGuildItems(0);
    EXPECT_EQ(slot(1).Charges, 10);
    EXPECT_EQ(slot(2).Charges, 0);
    kelcharRechargeGuildItems(0);  // nothing to refill: no message
    partyOf(2);
    // The last argument hands the wand to member 1, who is not the active character and is
    // therefore named in the message.
    give(1, "Wand", 0, 9, 1);
    kelcharRechargeGuildItems(1);
    EXPECT_EQ(messages, (Lines{"Your Guild Item(s) were recharged when you entered the city.",
                               "\"B\" had their Guild Item(s) recharged when they entered the city."}));
}

TEST_F(ItemSlots, TheLibraryRecordsFinderKnowledgeDropperAndPlace) {
    openLibrary();
    // A fixed clock keeps the recorded day and the day compared below the same, even around
    // midnight.
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial});
    Character& leader = member(0);
    leader.DungeonLevel = 4;
    const vb::Integer wand = items["Wand"];
    // Arguments after the item are its identification level, the source and the finder's place in
    // the call. Knowledge is 4 minus the level, so level 1 is stored as 3, and source 1 is stored
    // as that monster's code, 77.
    kelcharRecordItemFind(0, wand, 1, 1, -1);
    LibraryEntry e = libraryItem(wand);
    EXPECT_EQ(e.FirstRecorder.trimmed(), "Ann");
    EXPECT_EQ(e.Knowledge, 3);
    EXPECT_EQ(e.Source, 77);
    EXPECT_EQ(e.Date, vb::DayNumber(vb::Today()));
    EXPECT_EQ(e.Place.trimmed(), "4");
    EXPECT_EQ(e.Count, vb::Currency(1));
    EXPECT_EQ(e.Code, item("Wand").Code);
    EXPECT_EQ(kelGetLibraryEntryCount(1), 1);

    leader.LostFlags(1) = -1;  // a lost party leaves the place, still counts, knows no less
    // Level 3 would be worth only 4 - 3 = 1, so the better 3 is kept, and source -1 does not
    // overwrite the 77. The entry is counted once however often the item is found.
    kelcharRecordItemFind(0, wand, 3, -1, -1);
    e = libraryItem(wand);
    EXPECT_EQ(e.Place.trimmed(), "4");
    EXPECT_EQ(e.Count, vb::Currency(2));
    EXPECT_EQ(e.Knowledge, 3);
    EXPECT_EQ(e.Source, 77);
    EXPECT_EQ(kelGetLibraryEntryCount(1), 1);

    leader.LostFlags(1) = 0;
    leader.DungeonLevel = 0;
    kelcharRecordItemFind(0, items["Rope"], 0, -2, -1);
    // A negative item number records a find with no finder, no known place and no knowledge,
    // whatever level is passed. It still counts as a recorded entry.
    kelcharRecordItemFind(0, static_cast<vb::Integer>(-items["Candle"]), 2, -1, -1);
    EXPECT_EQ(libraryItem(items["Rope"]).Place.trimmed(), "the city");
    EXPECT_EQ(libraryItem(items["Rope"]).Source, -2);
    EXPECT_EQ(libraryItem(items["Rope"]).Knowledge, 4);
    const LibraryEntry nameless = libraryItem(items["Candle"]);
    EXPECT_EQ(nameless.FirstRecorder.trimmed(), "");
    EXPECT_EQ(nameless.Place.trimmed(), "?");
    EXPECT_EQ(nameless.Knowledge, 0);
    EXPECT_EQ(kelGetLibraryEntryCount(1), 3);
}

TEST_F(ItemSlots, IdentifyAndUncurseOnASlot) {
    item("Wand").Level = 5;
    CharItem& s = give(2, "Wand", 0, 4);
    s.IDLevel = 4;
    EXPECT_TRUE(kelcharSpellOnItem(1, 2, 10));  // power Int(10 ^ 0.45) = 2
    EXPECT_EQ(s.IDLevel, 3);
    // A spell that can reveal no more still returns true; the message is what reports it.
    EXPECT_TRUE(kelcharSpellOnItem(1, 2, 10));
    EXPECT_EQ(s.IDLevel, 3);
    EXPECT_EQ(messages, (Lines{"Slot #3 was identified as: Ring",
                               "The current power of the spell cannot reveal any more about this item..."}));
    messages.clear();
    // False is returned when there is no curse to lift. A spell that is merely too weak returns
    // true.
    EXPECT_FALSE(kelcharSpellOnItem(2, 2, 100));
    s.Cursed = 1;
    EXPECT_TRUE(kelcharSpellOnItem(2, 2, 10));  // 5 - 2 above 0
    item("Wand").Cursed = 1;
    // The power is Int(100 ^ 0.45) = 7, which covers the item's level of 5, where the earlier 2
    // fell short by 3.
    EXPECT_TRUE(kelcharSpellOnItem(2, 2, 100));  // power 7: separated, but not worn, so still cursed
    EXPECT_EQ(s.Cursed, 1);
    EXPECT_EQ(s.Equipped, 0);
    // With the record's own curse gone, the curse on slot 3 can come only from the clash of
    // alignments when it is put on. Separation then clears both the worn state and the mark.
    item("Wand").Cursed = 0;
    give(3, "Wand", 3);  // evil on a good wearer: attached
    toggle(3);
    ASSERT_EQ(slot(3).Cursed, 1);
    EXPECT_TRUE(kelcharSpellOnItem(2, 3, 100));
    EXPECT_EQ(slot(3).Equipped, 0);
    EXPECT_EQ(slot(3).Cursed, 0);
    EXPECT_EQ(member(0).Attack, 0);
    EXPECT_EQ(messages, (Lines{"Item is not cursed!", "The current power of the spell cannot remove this item...",
                               "Item has been separated from you.", "Item has been separated from you."}));
}

}  // namespace
