// Buying, selling and the services of both stores on a small item and monster table.
#include <gtest/gtest.h>

#include "characters/equipping.h"
#include "city/store_files.h"
#include "city/store_trade.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/notices.h"
#include "tests/characters/items_fixture.h"
#include "tests/support/rules/recording_notices.h"

namespace keldar {
namespace {

using vb::Integer;

// Trades with both stores through the global tables and checks the result code, the purse, the
// carried slot and the shelf after each call. Items and creatures use the same kind of shelf
// entry: four counts by alignment and a TableIndex that is 0 when nothing is listed. The tests
// change the shared tables as they go, so a later step often relies on the stock or slot left by
// an earlier one. Store messages are collected in lines, in the order they are sent.
class StoreTrade : public test::ItemsTest {
protected:
    void SetUp() override {
        test::ItemsTest::SetUp();
        sword = addItem("Sword", 1);
        arrows = addItem("Arrow", 23);
        item("Arrow").Charges = 20;
        bolts = addItem("Bolt", 23);
        item("Bolt").Charges = 20;
        ring = addItem("Ring", 4);
        // Item 0 is left out, because a TableIndex or a slot's Item of 0 means none. The common
        // price of 1000 and level 2 keep the expected sums comparable between items.
        for (Integer i = 1; i < giNumItems; ++i) {
            gudtItems(i).BasePrice = 1000;
            gudtItems(i).Level = 2;
            gudtItems(i).AlignmentMask = 15;
        }
        gudtStoreStock.ReDim(0, giNumItems);
        gudtMonsters.ReDim(0, 2);
        for (Integer m = 1; m <= 2; ++m) {
            gudtMonsters(m) = MonsterRecord{};
            gudtMonsters(m).Name = "Beast" + std::to_string(m);
            gudtMonsters(m).AverageHits = 4;
            gudtMonsters(m).Level = 2;
            gudtMonsters(m).Stats(0) = gudtMonsters(m).Stats(5) = 5;
            gudtMonsters(m).PowerLevel = 2;
        }
        giNumMonsters = 3;
        gudtCStoreStock.ReDim(0, 3);
        member(0).Gold = 1000000;
        // The recorder keeps a pointer to this fixture, so TearDown must remove it before the
        // fixture is gone.
        kelSetMessageRecorder([this](const std::string& t) { lines.push_back(t); });
    }
    void TearDown() override {
        kelSetMessageRecorder(nullptr);
        test::ItemsTest::TearDown();
    }
    // Marks the entry as listed even when all the counts are 0. A test that needs an unlisted
    // entry has to clear TableIndex itself.
    static StoreEntry& shelf(Integer item, int u, int g, int n, int e) {
        StoreEntry& s = gudtStoreStock(item);
        s.TableIndex = item;
        s.Counts(0) = static_cast<Integer>(u);
        s.Counts(1) = static_cast<Integer>(g);
        s.Counts(2) = static_cast<Integer>(n);
        s.Counts(3) = static_cast<Integer>(e);
        return s;
    }
    static std::vector<int> counts(const StoreEntry& s) { return {s.Counts(0), s.Counts(1), s.Counts(2), s.Counts(3)}; }
    // Slots 1 to 39 are all that a purchase can use; with these taken, buying answers NoRoom.
    void fillSlots() {
        for (Integer s = 1; s <= 39; ++s) give(s, "Ring");
    }
    Integer sword = 0, arrows = 0, bolts = 0, ring = 0;
    std::vector<std::string> lines;
};

TEST_F(StoreTrade, BuyingTakesFromTheShelf) {
    // Filled in by the purchase with the slot the item went to.
    Integer slot = 0;
    // A basic item bought unaligned never runs out; bought Good it does.
    item("Ring").Level = 0;
    shelf(ring, 1, 1, 0, 0);
    ASSERT_EQ(kelStoreBuyItem(ring, 0, slot), Trade::Done);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(counts(gudtStoreStock(ring)), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(member(0).Gold, vb::Currency(1000000 - 1000));
    ASSERT_EQ(kelStoreBuyItem(ring, 1, slot), Trade::Done);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(counts(gudtStoreStock(ring)), (std::vector<int>{1, 0, 0, 0}));
    // A bought item arrives fully identified, which is IDLevel 0; higher values count the steps
    // still to go.
    const CharItem& bought = member(0).Items(2);
    EXPECT_EQ(bought.Alignment, 1);
    EXPECT_EQ(bought.Code, item("Ring").Code);
    EXPECT_EQ(bought.IDLevel, 0);
    // The last Evil one of an item with Good ones left keeps it listed; the last one at all does not.
    shelf(sword, 0, 1, 0, 1);
    ASSERT_EQ(kelStoreBuyItem(sword, 3, slot), Trade::Done);
    EXPECT_EQ(gudtStoreStock(sword).TableIndex, sword);
    ASSERT_EQ(kelStoreBuyItem(sword, 1, slot), Trade::Done);
    EXPECT_EQ(gudtStoreStock(sword).TableIndex, 0);
    // None left at an alignment: no price, so never given away.
    EXPECT_EQ(kelStoreBuyItem(sword, 1, slot), Trade::NoPrice);
}

// The two refusals are tried one at a time: first too little gold with slots free, then plenty of
// gold with no slot free. Neither may take gold or touch the two Good swords on the shelf.
TEST_F(StoreTrade, BuyingRefusesWithoutRoomOrGoldAndChangesNothing) {
    Integer slot = 0;
    shelf(sword, 0, 2, 0, 0);
    member(0).Gold = 10;
    EXPECT_EQ(kelStoreBuyItem(sword, 1, slot), Trade::NotEnoughGold);
    member(0).Gold = 100000;
    fillSlots();
    EXPECT_EQ(kelStoreBuyItem(sword, 1, slot), Trade::NoRoom);
    EXPECT_EQ(member(0).Gold, vb::Currency(100000));
    EXPECT_EQ(counts(gudtStoreStock(sword)), (std::vector<int>{0, 2, 0, 0}));
}

// With none on the shelf the known value is 783, and a third of it is 261. With nine there it is
// 89, paid as 30 after rounding. The sale goes through in every case, but the shelf gains nothing
// from a partial unit, a tenth copy, an item cursed by nature or a basic unaligned one.
TEST_F(StoreTrade, SellingWhatTheStoreTakes) {
    struct Case {
        const char* what;
        const char* item;
        int alignment, charges, level, curse, onShelf;
        bool oneUnit;
        int leftInSlot;  // -1: slot emptied
        int shelfAfter;
        int paid;  // two identification steps left: a third of the known value
    };
    for (Case c : {Case{"a sword", "Sword", 1, 0, 2, 0, 0, false, -1, 1, 261},
                   {"one unit of three", "Arrow", 1, 60, 2, 0, 0, true, 40, 1, 261},
                   {"a whole unit", "Arrow", 1, 20, 2, 0, 0, false, -1, 1, 261},
                   {"a partial unit", "Arrow", 1, 15, 2, 0, 0, false, -1, 0, 144},
                   {"to a full shelf", "Sword", 1, 0, 2, 0, 9, false, -1, 9, 30},
                   {"cursed by nature", "Sword", 1, 0, 2, 1, 0, false, -1, 0, 261},
                   {"basic, unaligned", "Ring", 0, 0, 0, 0, 0, false, -1, 0, 261},
                   {"basic, Neutral", "Ring", 2, 0, 0, 0, 0, false, -1, 1, 261}}) {
        const Integer i = items.at(c.item);
        item(c.item).Level = static_cast<Integer>(c.level);
        item(c.item).Cursed = static_cast<Integer>(c.curse);
        StoreEntry& e = shelf(i, 0, 0, 0, 0);
        e.Counts(c.alignment) = static_cast<Integer>(c.onShelf);
        // An entry starts out listed only if it holds something, so the later check can tell
        // whether the sale listed it.
        e.TableIndex = c.onShelf > 0 ? i : 0;
        CharItem& s = give(5, c.item, static_cast<Integer>(c.alignment), static_cast<Integer>(c.charges));
        // Two steps short of identified, the item does not show its curse, so the sword cursed by
        // nature is still paid 261 instead of nothing.
        s.IDLevel = 2;
        const vb::Currency before = member(0).Gold;
        // Set by the sale when it took one unit out of a larger stack: of 60 arrows at 20 to a
        // unit, 40 stay in the slot. Exactly 20 empties the slot and leaves this false.
        bool oneUnit = false;
        ASSERT_EQ(kelStoreSellItem(5, oneUnit), Trade::Done) << c.what;
        EXPECT_EQ(oneUnit, c.oneUnit) << c.what;
        // An emptied slot is read as -1, because 0 charges is a normal count for a sword that is
        // still there.
        EXPECT_EQ(member(0).Items(5).Item == 0 ? -1 : int{member(0).Items(5).Charges}, c.leftInSlot) << c.what;
        EXPECT_EQ(gudtStoreStock(i).Counts(c.alignment), c.shelfAfter) << c.what;
        EXPECT_EQ(gudtStoreStock(i).TableIndex, c.shelfAfter > 0 ? i : 0) << c.what;
        if (c.oneUnit) { EXPECT_EQ(member(0).Items(5).IDLevel, 0) << "what is left is known"; }
        EXPECT_EQ(member(0).Gold, before + vb::Currency(c.paid)) << c.what;
        item(c.item).Cursed = 0;
        item(c.item).Level = 2;
    }
}

// Three sales from the same slot: a plain worn ring, one whose kind is cursed but whose own mark
// is cleared, and one whose own mark is set. Only the mark on the carried copy keeps it from
// coming off, and then the sale is refused and the ring stays.
TEST_F(StoreTrade, SellingAWornItemTakesItOffUnlessCursed) {
    give(3, "Ring", 1);
    Integer slot = 3;
    kelcharEquipItem(0, slot);
    // Without this check the sale could pass on a ring that was never worn and prove nothing about
    // taking it off.
    ASSERT_NE(member(0).Items(3).Equipped, 0);
    bool oneUnit = false;
    EXPECT_EQ(kelStoreSellItem(3, oneUnit), Trade::Done);
    EXPECT_EQ(member(0).Items(3).Item, 0);
    // The value is taken once it is off: worn, an item cursed by its nature would be worth nothing.
    item("Ring").Cursed = 1;
    give(3, "Ring", 1).IDLevel = 2;
    slot = 3;
    kelcharEquipItem(0, slot);
    ASSERT_NE(member(0).Items(3).Equipped, 0);
    // Clears the mark on this copy only; the kind stays cursed. The ring can then come off, and
    // its curse is still unknown at IDLevel 2.
    member(0).Items(3).Cursed = 0;
    const vb::Currency before = member(0).Gold;
    EXPECT_EQ(kelStoreSellItem(3, oneUnit), Trade::Done);
    // The first sale left one Good ring on the shelf, which lowers the known value from 783 to
    // 419, and a third of that rounds to 140.
    EXPECT_EQ(member(0).Gold, before + vb::Currency(140)) << "one Good ring on the shelf now";
    item("Ring").Cursed = 0;
    give(3, "Ring", 1);
    slot = 3;
    kelcharEquipItem(0, slot);
    member(0).Items(3).Cursed = 1;
    EXPECT_EQ(kelStoreSellItem(3, oneUnit), Trade::Refused);
    EXPECT_EQ(member(0).Items(3).Item, ring);
}

// The guild-issued kinds start at 500 and there is one for each guild, so 499 + giNumGuilds is the
// last and the next number is an ordinary item again. With 3 guilds these would be 500 to 502.
TEST_F(StoreTrade, TheStoreRefusesGuildItemsAndAWornOneToRealign) {
    // Guild-issued: never valued. Guild-wanted: valued but never bought.
    give(3, "Sword", 1);
    EXPECT_EQ(kelStoreCheckSellable(3), Trade::Done);
    item("Sword").SpecialKind = 500;
    EXPECT_EQ(kelStoreCheckSellable(3), Trade::GuildIssued);
    item("Sword").SpecialKind = 499 + giNumGuilds + 1;
    EXPECT_EQ(kelStoreCheckSellable(3), Trade::Done) << "past the last guild";
    item("Sword").SpecialKind = 0;
    item("Sword").GuildInterest = -1;
    shelf(sword, 0, 3, 0, 0);
    const vb::Currency gold = member(0).Gold;
    // Starts as true to show that a refused sale also resets it, so a caller cannot mistake an old
    // value for a unit sold.
    bool oneUnit = true;
    EXPECT_EQ(kelStoreSellItem(3, oneUnit), Trade::GuildRefuses);
    EXPECT_FALSE(oneUnit);
    EXPECT_EQ(member(0).Items(3).Item, sword);
    EXPECT_EQ(member(0).Gold, gold);
    EXPECT_EQ(counts(gudtStoreStock(sword)), (std::vector<int>{0, 3, 0, 0}));
    // Worn: no realigning, and nothing paid.
    item("Sword").GuildInterest = 0;
    member(0).Items(3).Equipped = 1;
    EXPECT_EQ(kelStoreCheckRealign(3), Trade::Equipped);
    // The realigning itself repeats the check for a worn item, so it refuses even when the caller
    // has not asked kelStoreCheckRealign first.
    EXPECT_EQ(kelStoreRealignItem(3, 3), Trade::Equipped);
    EXPECT_EQ(member(0).Items(3).Alignment, 1);
    EXPECT_EQ(member(0).Gold, gold);
    member(0).Items(3).Equipped = 0;
    EXPECT_EQ(kelStoreCheckRealign(3), Trade::Done);
}

// The item's present alignment is never offered. A mask of 2 still allows Neutral, so the mask
// only decides whether the item can be realigned at all, not to which alignment; a mask of 1 bars
// all three. Guild interest bars them too, whether positive or negative.
TEST_F(StoreTrade, RealigningIsOfferedToAnotherAlignmentOfAnAlignableUnwantedItem) {
    struct Case {
        int mask, interest, alignment;
        std::vector<bool> offered;  // to Good, Neutral, Evil
    };
    for (Case c : {Case{15, 0, 1, {false, true, true}},
                   {15, 0, 0, {true, true, true}},
                   {2, 0, 3, {true, true, false}},
                   {1, 0, 0, {false, false, false}},
                   {15, 1, 1, {false, false, false}},
                   {15, -1, 1, {false, false, false}}}) {
        item("Sword").AlignmentMask = static_cast<Integer>(c.mask);
        item("Sword").GuildInterest = static_cast<Integer>(c.interest);
        give(3, "Sword", static_cast<Integer>(c.alignment));
        std::vector<bool> offered;
        for (Integer target = 1; target <= 3; ++target) offered.push_back(kelStoreRealignOffered(3, target));
        EXPECT_EQ(offered, c.offered) << c.mask << " " << c.interest << " " << c.alignment;
    }
}

// Both cases start worn and marked as cursed, and both end unworn and fully identified. They
// differ in the mark: it stays if the kind itself is cursed and goes otherwise.
TEST_F(StoreTrade, UncursingTakesOffAndLiftsOnlyACurseNotOfItsNature) {
    struct Case {
        int nature;
        bool staysCursed;
    };
    for (Case c : {Case{1, true}, {0, false}}) {
        item("Ring").Cursed = static_cast<Integer>(c.nature);
        give(4, "Ring", 1).IDLevel = 2;
        Integer slot = 4;
        kelcharEquipItem(0, slot);
        // Set by hand after equipping, so that the ring of a kind without a curse also has one to
        // lift.
        member(0).Items(4).Cursed = 1;
        ASSERT_EQ(kelStoreUncurseItem(4), Trade::Done);
        EXPECT_EQ(member(0).Items(4).Equipped, 0);
        EXPECT_EQ(member(0).Items(4).IDLevel, 0);
        EXPECT_EQ(member(0).Items(4).Cursed != 0, c.staysCursed);
        // Off now: a curse of its nature is not worn, a lifted one is no curse.
        EXPECT_EQ(kelStoreUncurseItem(4), c.staysCursed ? Trade::NotEquipped : Trade::NotCursed);
    }
}

// The first slot named receives the others: 5 + 7 + 9 = 21. Naming the receiver again, or a slot
// already emptied, does nothing and sends no message, so no charges are counted twice. Slots that
// do not fit are reported and passed over, and the result is still the empty text of success.
TEST_F(StoreTrade, CombiningStacks) {
    give(2, "Arrow", 1, 5);
    give(4, "Arrow", 1, 7);
    give(6, "Arrow", 1, 9);
    give(8, "Arrow", 3, 4);  // Evil
    give(9, "Bolt", 1, 4);
    give(10, "Sword", 1);
    EXPECT_EQ(kelStoreCombineItems({2, 4, 2, 6, 4, 8, 9, 10}), "");
    EXPECT_EQ(member(0).Items(2).Charges, 21);
    EXPECT_EQ(member(0).Items(4).Item, 0);
    EXPECT_EQ(member(0).Items(4).Code, -1);
    EXPECT_EQ(member(0).Items(6).Item, 0);
    EXPECT_EQ(member(0).Items(8).Charges, 4);
    // Messages count slots from 1 while the code counts from 0, so slot 4 is reported as Item #5.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "STORE: Item #5 combined to Item #3.", "STORE: Item #7 combined to Item #3.",
                         "STORE: Item #9 is not compatible Alignment.", "STORE: Item #10 is not of the same type.",
                         "STORE: Item #11 is not compatible class."}));
}

// There are two kinds of refusal. A receiver that cannot be stacked, or a stack not fully
// identified, stops the whole request with a returned text. A worn stack or too large a sum only
// skips that stack, with a message and an empty result.
TEST_F(StoreTrade, CombiningRefusals) {
    give(2, "Sword", 1);
    give(3, "Arrow", 1, 5);
    give(4, "Arrow", 1, 5);
    EXPECT_EQ(kelStoreCombineItems({2, 3, 4}), "Item Class cannot be Combined!");
    member(0).Items(4).IDLevel = 1;
    EXPECT_EQ(kelStoreCombineItems({3, 4}), "Item #5 Not Completely Identified!");
    EXPECT_EQ(member(0).Items(3).Charges, 5);
    member(0).Items(4).IDLevel = 0;
    // A worn stack is never emptied into another.
    member(0).Items(4).Equipped = 1;
    EXPECT_EQ(kelStoreCombineItems({3, 4}), "");
    EXPECT_EQ(member(0).Items(4).Item, arrows);
    EXPECT_EQ(lines.back(), "STORE: Item #5 is equipped.");
    // A single slot has nothing to be joined with and is accepted without change.
    EXPECT_EQ(kelStoreCombineItems({3}), "");
    EXPECT_EQ(member(0).Items(3).Charges, 5);
    // A sum past the count's range leaves both stacks as they were.
    member(0).Items(4).Equipped = 0;
    // The count is a 16-bit number with a limit of 32767. 32000 + 768 is one too many, and 767
    // fills it exactly.
    member(0).Items(3).Charges = 32000;
    member(0).Items(4).Charges = 768;
    EXPECT_EQ(kelStoreCombineItems({3, 4}), "");
    EXPECT_EQ(lines.back(), "STORE: Item #5 would make too large a stack.");
    EXPECT_EQ(member(0).Items(3).Charges, 32000);
    EXPECT_EQ(member(0).Items(4).Charges, 768);
    member(0).Items(4).Charges = 767;
    EXPECT_EQ(kelStoreCombineItems({3, 4}), "");
    EXPECT_EQ(member(0).Items(3).Charges, 32767);
}

// A bought companion starts with a binding of its power level plus 5, at most 10: power 3 gives 8,
// and both 5 and 9 give 10. The four purchases also fill the four companion places for the refusal
// that follows.
TEST_F(StoreTrade, CompanionsBoughtAndSold) {
    struct Buy {
        int power, binding;
    };
    for (Buy b : {Buy{0, 5}, {3, 8}, {5, 10}, {9, 10}}) {
        gudtMonsters(1).PowerLevel = static_cast<vb::Byte>(b.power);
        // Stocked again for each purchase, because buying the only one clears both the count and
        // the index.
        gudtCStoreStock(1).TableIndex = 1;
        gudtCStoreStock(1).Counts(2) = 1;
        Integer slot = -1;
        ASSERT_EQ(kelCStoreBuy(1, 2, slot), Trade::Done);
        EXPECT_EQ(member(0).Companions(slot).Binding, b.binding);
        // A basic creature never leaves the stock.
        EXPECT_EQ(gudtCStoreStock(1).Counts(2), b.power == 0 ? 1 : 0);
        EXPECT_EQ(gudtCStoreStock(1).TableIndex, b.power == 0 ? 1 : 0);
    }
    Integer slot = -1;
    // One is put on the shelf so that the refusal can only come from the lack of room and not from
    // a missing price.
    gudtCStoreStock(1).Counts(2) = 1;
    EXPECT_EQ(kelCStoreBuy(1, 2, slot), Trade::NoRoom);
    // The last of a kind sold back is listed again with 1; a full shelf or a basic one takes none.
    member(0).Companions(0).Alignment = 0;
    gudtMonsters(1).PowerLevel = 0;
    const vb::Currency before = member(0).Gold;
    kelCStoreSell(0);
    EXPECT_EQ(member(0).Companions(0).Monster, -1);
    EXPECT_EQ(gudtCStoreStock(1).Counts(0), 0) << "basic";
    EXPECT_GT(member(0).Gold, before);
    gudtMonsters(1).PowerLevel = 2;
    // Clears the whole entry, so the sale has to restore the index as well as the count.
    gudtCStoreStock(1) = StoreEntry{};
    kelCStoreSell(1);
    EXPECT_EQ(gudtCStoreStock(1).Counts(2), 1);
    EXPECT_EQ(gudtCStoreStock(1).TableIndex, 1);
    gudtCStoreStock(1).Counts(2) = 9;
    kelCStoreSell(2);
    EXPECT_EQ(gudtCStoreStock(1).Counts(2), 9);
}

// Binding adds 4 up to a limit of 12, so 0 becomes 4 and 9 becomes 12 rather than 13. At 12 or
// above nothing more can be bought, and a negative binding marks a companion that joined freely
// and is left as it is.
TEST_F(StoreTrade, CompanionBindingIdentifyingAndRealigning) {
    CharCompanion& c = member(0).Companions(0);
    c.Monster = 1;
    struct Bind {
        int binding;
        Trade result;
        int after;
    };
    for (Bind b : {Bind{9, Trade::Done, 12},
                   {0, Trade::Done, 4},
                   {12, Trade::BoundToLimit, 12},
                   {100, Trade::BoundToLimit, 100},
                   {-3, Trade::JoinedFreely, -3}}) {
        c.Binding = static_cast<Integer>(b.binding);
        // The check and the service must agree on every case, since the check is what a caller can
        // ask before any gold is spent.
        EXPECT_EQ(kelCStoreCheckBind(0), b.result) << b.binding;
        EXPECT_EQ(kelCStoreBind(0), b.result) << b.binding;
        EXPECT_EQ(c.Binding, b.after);
    }
    c.Hits = 0;
    EXPECT_EQ(kelCStoreCheckSellable(0), Trade::DeadCompanion);
    // One hit point is enough to count as alive and be sold.
    c.Hits = 1;
    EXPECT_EQ(kelCStoreCheckSellable(0), Trade::Done);
    c.IDLevel = 1;
    EXPECT_EQ(kelCStoreIdentify(0), Trade::Done);
    EXPECT_EQ(c.IDLevel, 0);
    EXPECT_EQ(kelCStoreRealign(0, 2), Trade::Done);
    EXPECT_EQ(c.Alignment, 2);
    member(0).Gold = 0;
    member(0).BankGold = 0;
    // A binding of 0 costs nothing and would succeed even with no gold at hand or in the bank, so
    // the refusal needs a binding of at least 1.
    c.Binding = 1;
    EXPECT_EQ(kelCStoreBind(0), Trade::NotEnoughGold);
    EXPECT_EQ(c.Binding, 1);
}

// Each creature gets its own range of sounds, 10 to 12 for the first and 20 to 22 for the second,
// so a sound tells which creature made it.
TEST_F(StoreTrade, TheConfinementStoreSoundsOnlyCreaturesItHolds) {
    for (Integer m = 1; m <= 2; ++m)
        for (long k = 0; k <= 2; ++k) gudtMonsters(m).NoiseSounds(k) = static_cast<Integer>(10 * m + k);
    gbNoFX = false;
    for (Integer e = 0; e <= 3; ++e) kelCStoreAmbientNoise();
    EXPECT_TRUE(notices->sounds.empty()) << "an empty stock is silent";
    // Entry 3 holds creature 2: only its noises, and only when the draw finds that entry.
    gudtCStoreStock(3).TableIndex = 2;
    for (int draw = 0; draw < 40; ++draw) kelCStoreAmbientNoise();
    EXPECT_GT(notices->sounds.size(), 0u);
    EXPECT_LT(notices->sounds.size(), 40u);
    for (const SoundCue& cue : notices->sounds) EXPECT_TRUE(cue.sound >= 20 && cue.sound <= 22) << cue.sound;
}

}  // namespace
}  // namespace keldar
