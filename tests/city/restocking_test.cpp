// Restocking the two stores with scripted draws: the chance of events, the level band, the weighted
// choice, deliveries and customers with their limits and records, and the saved file.
#include <gtest/gtest.h>

#include "city/restocking.h"
#include "city/store_files.h"
#include "guilds/library_file.h"
#include "guilds/once_only_indexes.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/data_files.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/open_files.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

using vb::Integer;
using vb::Single;

// Draws that end the event loop at once (above any chance) and that start one (below every chance).
constexpr Single kStop = 0.999f;
constexpr Single kEvent = 0.0f;
constexpr Single kDelivery = 0.1f;  // below 60 in 100
constexpr Single kCustomer = 0.7f;
// With three types, a draw of 0.34 rounds to type 1 and 0.6 to type 2.
constexpr Single kType1 = 0.34f;
constexpr Single kType2 = 0.6f;
constexpr Single kFirstOfRun = 0.1f;  // x = 10: the first item of a run that weighs 10 or more

class Restocking : public test::FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        // Item 0 stands apart; items 1 and 2 are type 1 (1 of store level 2, 2 of level 1); the
        // rest are type 2.
        items({
            item(0, 0, 0, 100),
            item(201, 1, 2, 100),
            item(202, 1, 1, 100),
            item(203, 2, 1, 100),
        });
        giNumItemTypes = 3;
        deepest(1);
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0).Name = "Ann";
    }
    void TearDown() override {
        vb::ScriptRnd({});
        kelCloseAllFiles();
        FolderTest::TearDown();
    }
    static ItemRecord item(Integer code, Integer type, Integer level, Integer rarity) {
        ItemRecord r;
        r.Name = "Item" + std::to_string(code);
        r.Code = code;
        r.ItemType = type;
        r.Level = level;
        r.Rarity = rarity;
        return r;
    }
    void items(const std::vector<ItemRecord>& list) {
        giNumItems = static_cast<Integer>(list.size());
        gudtItems.ReDim(0, giNumItems);
        for (std::size_t i = 0; i < list.size(); ++i) gudtItems(static_cast<long>(i)) = list[i];
        gudtStoreStock.ReDim(0, giNumItems);
    }
    // The automap file with the deepest level reached.
    void deepest(Integer level) {
        kelCloseAllFiles();
        int f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA8.KEL"), vb::Mode::Random, f, 10);
        vb::Put(f, 1, std::string(kelVersionStamp));
        vb::Put(f, 2, level);
        vb::Put(f, 3, level);
        vb::Close(f);
    }
    // c = Int(draw x 100) + 1 for the band.
    static Single band(int c) { return (static_cast<Single>(c) - 0.5f) / 100; }
    // Entry i of the store file on disk.
    StoreEntry stored(const std::string& name, long i) {
        std::string bytes = readFile("DATA/" + name);
        long r = i + 4;
        EXPECT_GE(static_cast<long>(bytes.size()), r * 16);
        std::vector<std::uint8_t> rec(bytes.begin() + (r - 1) * 16, bytes.begin() + (r - 1) * 16 + 14);
        StoreEntry e;
        vb::unpack(rec, e);
        return e;
    }
    static StoreEntry entry(Integer index, Integer code, std::vector<Integer> counts) {
        StoreEntry e;
        e.TableIndex = index;
        e.Code = code;
        for (std::size_t a = 0; a < counts.size(); ++a) e.Counts(static_cast<long>(a)) = counts[a];
        return e;
    }
    // Draws that repeat one failing attempt as often as an event allows, then stop the loop.
    static std::vector<Single> failingAttempts(Single type) {
        std::vector<Single> d;
        for (int i = 0; i < 100; ++i) {
            d.push_back(type);
            d.push_back(kFirstOfRun);
        }
        d.push_back(kStop);
        return d;
    }
};

TEST_F(Restocking, DaysSetTheChanceBetweenOneAndFifty) {
    struct Case {
        Integer days;
        Single draw;
        bool event;
    };
    for (Case c : {Case{1, 0.01f, true}, Case{1, 0.0101f, false}, Case{0, 0.01f, true}, Case{20, 0.2f, true},
                   Case{20, 0.2001f, false}, Case{50, 0.5f, true}, Case{80, 0.5f, true}, Case{80, 0.5001f, false}}) {
        SCOPED_TRACE(testing::Message() << c.days << " days, draw " << c.draw);
        gudtStoreStock.ReDim(0, giNumItems);
        // The event, when it happens, delivers item 2 (level 1, type 1).
        vb::ScriptRnd({c.draw, kDelivery, band(50), kType1, kFirstOfRun, kStop});
        kelReplenishStore(c.days);
        EXPECT_EQ(gudtStoreStock(2).Counts(0), c.event ? 1 : 0);
    }
}

TEST_F(Restocking, TheBandFollowsTheDeepestLevel) {
    struct Case {
        Integer deepest;
        int c;
        Integer delivered;  // item 1 is store level 2, item 2 level 1
    };
    for (Case c : {Case{1, 1, 2}, Case{1, 100, 2}, Case{2, 1, 1}, Case{2, 33, 1}, Case{2, 34, 2}, Case{2, 100, 2},
                   Case{5, 33, 1}}) {
        SCOPED_TRACE(testing::Message() << "deepest " << c.deepest << ", c " << c.c);
        deepest(c.deepest);
        gudtStoreStock.ReDim(0, giNumItems);
        vb::ScriptRnd({kEvent, kDelivery, band(c.c), kType1, kFirstOfRun, kStop});
        kelReplenishStore(10);
        EXPECT_EQ(gudtStoreStock(c.delivered), entry(c.delivered, gudtItems(c.delivered).Code, {1}));
        EXPECT_EQ(gudtStoreStock(3 - c.delivered), StoreEntry{});
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    }
}

TEST_F(Restocking, RaritiesWeighTheChoiceWithinTheRun) {
    // Type 1 at band 2 runs over items 1 and 2 (rarities 30 and 90: weights 25 and 75).
    gudtItems(1).Rarity = 30;
    gudtItems(2).Rarity = 90;
    deepest(2);
    struct Case {
        Single x;
        Integer chosen;
    };
    for (Case c : {Case{0.0f, 1}, Case{0.25f, 1}, Case{0.2501f, 2}, Case{0.999f, 2}}) {
        SCOPED_TRACE(c.x);
        gudtStoreStock.ReDim(0, giNumItems);
        vb::ScriptRnd({kEvent, kDelivery, band(1), kType1, c.x, kStop});
        kelReplenishStore(10);
        EXPECT_EQ(gudtStoreStock(c.chosen).Counts(0), 1);
    }
}

TEST_F(Restocking, DeliveriesDrawAnAlignmentTheItemComesIn) {
    gudtItems(2).AlignmentMask = 2 + 8;  // good or evil
    // 0.1 draws unaligned and 0.6 neutral, neither in the mask; 0.8 draws evil.
    vb::ScriptRnd({kEvent, kDelivery, band(1), kType1, kFirstOfRun, 0.1f, 0.6f, 0.8f, kStop});
    kelReplenishStore(10);
    EXPECT_EQ(gudtStoreStock(2), entry(2, 202, {0, 0, 0, 1}));
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    // A mask of 1 or less always brings the unaligned kind, without a draw.
    gudtItems(2).AlignmentMask = 1;
    vb::ScriptRnd({kEvent, kDelivery, band(1), kType1, kFirstOfRun, kStop});
    kelReplenishStore(10);
    EXPECT_EQ(gudtStoreStock(2), entry(2, 202, {1, 0, 0, 1}));
}

TEST_F(Restocking, RefusedDeliveriesGiveUpAfterAHundredAttempts) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"nine on hand", [] { gudtStoreStock(2) = entry(2, 202, {9}); }},
        {"cursed", [] { gudtItems(2).Cursed = 1; }},
        {"wanted by the guilds", [] { gudtItems(2).GuildInterest = -1; }},
        {"unique and held by a character",
         [] {
             gudtItems(2).Unique = -1;
             kelWriteItemIndex(202, true);
         }},
        {"unique and on the shelf",
         [] {
             gudtItems(2).Unique = -1;
             gudtStoreStock(2) = entry(2, 202, {0, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        items({item(0, 0, 0, 100), item(201, 1, 2, 100), item(202, 1, 1, 100), item(203, 2, 1, 100)});
        c.arrange();
        const StoreEntry before = gudtStoreStock(2);
        vb::ScriptRnd([] {
            std::vector<Single> d{kEvent, kDelivery, band(1)};
            std::vector<Single> rest = failingAttempts(kType1);
            d.insert(d.end(), rest.begin(), rest.end());
            return d;
        }());
        kelReplenishStore(10);
        EXPECT_EQ(gudtStoreStock(2), before);
        EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
    }
}

TEST_F(Restocking, CustomersBuyUntilTheEntryIsEmpty) {
    gudtStoreStock(2) = entry(2, 202, {0, 0, 2});
    // Unaligned (0.1) has none, so the neutral kind (0.6) is bought.
    vb::ScriptRnd({kEvent, kCustomer, band(1), kType1, kFirstOfRun, 0.1f, 0.6f, kStop});
    kelReplenishStore(10);
    EXPECT_EQ(gudtStoreStock(2), entry(2, 202, {0, 0, 1}));
    vb::ScriptRnd({kEvent, kCustomer, band(1), kType1, kFirstOfRun, 0.6f, kStop});
    kelReplenishStore(10);
    EXPECT_EQ(gudtStoreStock(2), StoreEntry{});
    EXPECT_EQ(stored("KDATA6.KEL", 2), StoreEntry{});
    // A delivery brings the entry back with its index and code.
    vb::ScriptRnd({kEvent, kDelivery, band(1), kType1, kFirstOfRun, kStop});
    kelReplenishStore(10);
    EXPECT_EQ(stored("KDATA6.KEL", 2), entry(2, 202, {1}));
}

TEST_F(Restocking, ACustomerWhoFindsNothingLeavesAfterAHundredAttempts) {
    gudtStoreStock(3) = entry(3, 203, {1});
    gudtItems(3).Cursed = 1;  // on the shelf, but no customer takes a cursed item
    std::vector<Single> d{kEvent, kCustomer, band(1)};
    for (int i = 0; i < 50; ++i) d.insert(d.end(), {kType1, kFirstOfRun, kType2, kFirstOfRun});
    d.push_back(kStop);
    vb::ScriptRnd(d);
    kelReplenishStore(10);
    EXPECT_EQ(gudtStoreStock(3), entry(3, 203, {1}));
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
}

TEST_F(Restocking, ABuyerOfAUniqueItemLeavesTheIndexAlone) {
    // The listed copy is a character's; the one on the shelf was never listed.
    gudtItems(2).Unique = -1;
    kelWriteItemIndex(202, true);
    gudtStoreStock(2) = entry(2, 202, {1});
    vb::ScriptRnd({kEvent, kCustomer, band(1), kType1, kFirstOfRun, 0.1f, kStop});
    kelReplenishStore(10);
    EXPECT_EQ(gudtStoreStock(2), StoreEntry{});
    EXPECT_TRUE(kelCheckItemIndex(202));
}

TEST_F(Restocking, ASaveThatFailsIsToldAndTheStockStays) {
    writeFile("DATA/KDATA6.KEL", std::string("\x03\x00"
                                             "1.0",
                                             5) +
                                     std::string(11, '\0'));
    vb::ScriptRnd({kEvent, kDelivery, band(1), kType1, kFirstOfRun, kStop});
    kelReplenishStore(10);
    EXPECT_EQ(gudtStoreStock(2).Counts(0), 1);
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[0].prompt, "FILE_STORE versions are different!");
    EXPECT_EQ(dialogs->shown[1].prompt, "Error saving store file in MAINMOD:kelReplenishStore!\r\nContinuing...");
    EXPECT_EQ(dialogs->shown[1].title, "ERROR!");
    EXPECT_EQ(dialogs->shown[1].icon(), vb::vbExclamation);
}

class CreatureRestocking : public Restocking {
protected:
    void SetUp() override {
        Restocking::SetUp();
        // Monster 0 stands apart; 1 and 2 are type 1 (power levels 2 and 1), 3 is basic.
        giNumMonsters = 4;
        giNumMonsterTypes = 3;
        gudtMonsters.ReDim(0, giNumMonsters);
        const Integer power[] = {0, 2, 1, 0};
        for (Integer m = 0; m < giNumMonsters; ++m) {
            MonsterRecord& r = gudtMonsters(m);
            r.Name = "Monster" + std::to_string(m);
            r.Code = static_cast<Integer>(100 + m);
            r.MonsterType = m == 0 ? 0 : (m == 3 ? 2 : 1);
            r.PowerLevel = static_cast<vb::Byte>(power[m]);
            r.Frequency = 10;
            r.Alignment = 2;
        }
        gudtCStoreStock.ReDim(0, giNumMonsters);
        giNumItems = 0;  // a library of monsters only
        writeLibrary();
        ASSERT_TRUE(kelOpenLibraryFile());
    }
    void writeLibrary() {
        vb::Packer p;
        p.put(giNumMonsters);
        p.put(giNumItems);
        p.put(Integer(0));
        p.put(Integer(0));
        for (Integer m = 0; m < giNumMonsters; ++m) {
            LibraryEntry e;
            e.Code = gudtMonsters(m).Code;
            p("", e);
        }
        writeFile("DATA/KDATA13.KEL", std::string(p.out.begin(), p.out.end()));
    }
};

TEST_F(CreatureRestocking, ADeliveryComesInTheCreaturesAlignmentAndIsSighted) {
    vb::ScriptRnd({kEvent, kDelivery, band(1), kType1, kFirstOfRun, kStop});
    kelReplenishCStore(10);
    EXPECT_EQ(gudtCStoreStock(2), entry(2, 102, {0, 0, 1}));
    EXPECT_EQ(stored("KDATA15.KEL", 2), entry(2, 102, {0, 0, 1}));
    LibraryEntry e;
    ASSERT_TRUE(kelGetLibraryEntry(2, 0, e));
    EXPECT_GE(e.Knowledge, 0);
    EXPECT_EQ(vb::RTrim(e.FirstRecorder.str()), "");
    // A basic creature (power level 0) never comes or goes.
    std::vector<Single> d{kEvent, kDelivery, band(1)};
    std::vector<Single> rest = failingAttempts(kType2);
    d.insert(d.end(), rest.begin(), rest.end());
    vb::ScriptRnd(d);
    kelReplenishCStore(10);
    EXPECT_EQ(gudtCStoreStock(3), StoreEntry{});
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
}

TEST_F(CreatureRestocking, ACustomerRedrawsTheUnusedFourthCount) {
    gudtCStoreStock(2) = entry(2, 102, {0, 0, 1});
    // 0.8 draws count 3, which creatures never use; 0.6 finds the evil one.
    vb::ScriptRnd({kEvent, kCustomer, band(1), kType1, kFirstOfRun, 0.8f, 0.6f, kStop});
    kelReplenishCStore(10);
    EXPECT_EQ(gudtCStoreStock(2), StoreEntry{});
    EXPECT_EQ(vb::ScriptedDrawsLeft(), 0u);
}

}  // namespace
}  // namespace keldar
