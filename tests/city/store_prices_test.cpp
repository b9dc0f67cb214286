// What the stores ask and pay, from a list price of 1000 (items) and hand-made creatures.
#include <gtest/gtest.h>

#include "city/store_files.h"
#include "city/store_prices.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"

namespace keldar {
namespace {

using vb::Integer;

class StorePrices : public ::testing::Test {
protected:
    void SetUp() override {
        gudtItems.ReDim(0, 4);
        gudtItems(1) = ItemRecord{};
        gudtItems(1).BasePrice = 1000;
        gudtItems(1).Level = 2;
        gudtItems(1).AlignmentMask = 15;
        gudtItems(2) = gudtItems(1);  // arrows: stackable, 20 to a unit
        gudtItems(2).ItemType = 23;
        gudtItems(2).Charges = 20;
        gudtItems(3) = gudtItems(1);  // a wand of 10 charges
        gudtItems(3).ItemType = 29;
        gudtItems(3).Charges = 10;
        gudtItems(4) = gudtItems(2);  // bolts, 100 to a unit
        gudtItems(4).Charges = 100;
        giNumItems = 5;
        gudtStoreStock.ReDim(0, 5);
        gudtMonsters.ReDim(0, 1);
        gudtCStoreStock.ReDim(0, 2);
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0) = Character{};
    }
    static void stock(Integer item, int u, int g, int n, int e) {
        StoreEntry& s = gudtStoreStock(item);
        s.TableIndex = item;
        s.Counts(0) = static_cast<Integer>(u);
        s.Counts(1) = static_cast<Integer>(g);
        s.Counts(2) = static_cast<Integer>(n);
        s.Counts(3) = static_cast<Integer>(e);
    }
    static CharItem& slot(Integer item, int charges = 0, int alignment = 1, int idLevel = 0) {
        CharItem& s = gudtCharacters(0).Items(1);
        s = CharItem{};
        s.Item = item;
        s.Charges = static_cast<Integer>(charges);
        s.Alignment = static_cast<Integer>(alignment);
        s.IDLevel = static_cast<Integer>(idLevel);
        return s;
    }
};

TEST_F(StorePrices, BuyPriceFallsWithTheStockAndStopsAtTen) {
    struct Case {
        int inStock, gap;
        vb::Long price;
    };
    for (Case c : {Case{1, 0, 1304},
                   {2, 0, 814},
                   {3, 0, 667},
                   {5, 0, 544},
                   {9, 0, 448},
                   {10, 0, 434},
                   {11, 0, 434},
                   {1, 10, 1184}}) {
        stock(1, 0, c.inStock, 0, 0);
        EXPECT_EQ(kelStoreItemCost(1, 1, static_cast<Integer>(c.gap)), c.price) << c.inStock << " " << c.gap;
    }
    // Out of stock at that alignment: no price at all, so nothing is ever sold for free.
    EXPECT_EQ(kelStoreItemCost(3, 1), std::nullopt);
    // A basic item costs its list price whatever the stock.
    gudtItems(1).Level = 0;
    EXPECT_EQ(kelStoreItemCost(3, 1), 1000);
}

TEST_F(StorePrices, SellValueByStockIdentificationChargesAndCurse) {
    struct Case {
        Integer item;
        int charges, idLevel, equipped, curse;
        int u, g;  // the stock
        vb::Long value;
    };
    for (Case c : {Case{1, 0, 0, 0, 0, 0, 0, 783},
                   {1, 0, 0, 0, 0, 0, 1, 419},
                   {1, 0, 0, 0, 0, 1, 0, 419},  // none at its alignment, but stocked at another
                   {1, 0, 0, 0, 0, 0, 3, 217},
                   {1, 0, 0, 0, 0, 0, 9, 89},
                   {1, 0, 0, 0, 0, 0, 12, 89},
                   {1, 0, 2, 0, 0, 0, 3, 72},
                   {3, 4, 0, 0, 0, 0, 3, 196},   // a used wand
                   {2, 17, 0, 0, 0, 0, 3, 142},  // a partial unit of arrows
                   {2, 60, 0, 0, 0, 0, 3, 217},  // three units: valued as one
                   {4, 1, 0, 0, 0, 0, 0, 0},     // far short of its unit: 0, never below
                   {1, 0, 0, 0, 1, 0, 3, 0},     // known to be cursed
                   {1, 0, 2, 0, 1, 0, 3, 72},    // cursed but not yet known
                   {1, 0, 2, 1, 1, 0, 3, 0}}) {  // cursed and worn
        gudtItems(c.item).Cursed = static_cast<Integer>(c.curse);
        stock(c.item, c.u, c.g, 0, 0);
        CharItem& s = slot(c.item, c.charges, 1, c.idLevel);
        s.Equipped = static_cast<vb::Byte>(c.equipped);
        EXPECT_EQ(kelStoreSellValue(0, 1), c.value) << c.item << " q" << c.charges << " g" << c.g;
        gudtItems(c.item).Cursed = 0;
    }
}

TEST_F(StorePrices, IdentifyUncurseAndRealignCosts) {
    struct Case {
        int inStock, idLevel;
        vb::Long cost;
    };
    for (Case c : {Case{3, 2, 52}, {0, 1, 257}, {9, 3, 16}, {14, 3, 16}}) {
        stock(1, 0, c.inStock, 0, 0);
        slot(1, 0, 1, c.idLevel);
        EXPECT_EQ(kelStoreIDCost(0, 1), c.cost) << c.inStock;
    }
    EXPECT_EQ(kelStoreUncurseCost(1), 1600);
    gudtItems(2).BasePrice = 333;
    EXPECT_EQ(kelStoreUncurseCost(2), 533);
    EXPECT_EQ(kelStoreRealignCost(1, 1, 2), 720);
    EXPECT_EQ(kelStoreRealignCost(1, 0, 1), 720);
    EXPECT_EQ(kelStoreRealignCost(1, 0, 2), 1440);
    EXPECT_EQ(kelStoreRealignCost(1, 3, 1), 1440);
}

TEST_F(StorePrices, CompanionBaseValueAndBuyPrice) {
    MonsterRecord& m = gudtMonsters(1);
    m = MonsterRecord{};
    m.Attack = 2;
    m.Defence = 2;
    m.AverageHits = 4;  // 2000 + 1000 = 3000
    m.Stats(0) = 10;
    m.Stats(5) = 10;  // x ln 20
    m.Level = 3;      // x ln 4
    // 3000 x ln 20 = 8987.1968 (to the ten-thousandth), x ln 4 = 12458.9002.
    const vb::Currency expected = vb::CCur(12458.9002);
    EXPECT_EQ(modBaseCompCost(1), expected);
    // Breath of fire, a fire spell of level 0 (not counted) and a cold one of -1 (counted), and a
    // resistance of 7.
    m.AttackKinds(3) = 0.5f;
    m.SpellLevels(1) = -1;
    m.Resistances(2) = 7;
    EXPECT_EQ(modBaseCompCost(1), vb::CCur(35460.9002))
        << "9751 for the breath, 9751 for the spell, 3500 for the resistance";
    // One hit point: worth 1, and sold at the price of a base of 10.
    m.AverageHits = 1;
    EXPECT_EQ(modBaseCompCost(1), vb::Currency(1));
    gudtCStoreStock(1).Counts(0) = 1;
    EXPECT_EQ(kelCompanionCost(0, 1), 13);
    gudtCStoreStock(1).Counts(0) = 12;
    EXPECT_EQ(kelCompanionCost(0, 1), 4);
    EXPECT_EQ(kelCompanionCost(1, 1), std::nullopt);
    // A level below 0 has no logarithm: the fighting values count for nothing.
    m.AverageHits = 4;
    m.Level = -2;
    m.AttackKinds(3) = 0;
    m.SpellLevels(1) = 0;
    EXPECT_EQ(modBaseCompCost(1), vb::Currency(3500));
}

TEST_F(StorePrices, CompanionBindIdentifySellAndRealign) {
    MonsterRecord& m = gudtMonsters(1);
    m = MonsterRecord{};
    m.AverageHits = 1;  // base 1 keeps the sums easy to see
    m.Level = 5;
    CharCompanion& c = gudtCharacters(0).Companions(0);
    c.Monster = 1;
    struct Bind {
        int binding;
        double cost;
        int reaches;
    };
    // Binding x k x level 5 x 1237 / 4: k is the new level up to 8, then the levels gained.
    for (Bind b : {Bind{8, 148440, 12}, {9, 41748.75, 12}, {0, 0, 4}, {3, 32471.25, 7}}) {
        c.Binding = static_cast<Integer>(b.binding);
        EXPECT_EQ(kelCompanionBindCost(0, 0), vb::CCur(b.cost)) << b.binding;
        EXPECT_EQ(kelCompanionBoundLevel(c.Binding), b.reaches);
    }
    m.AverageHits = 4;
    m.Stats(0) = 10;
    m.Stats(5) = 10;
    ASSERT_EQ(modBaseCompCost(1), vb::CCur(5367.6317));  // 1000 x ln 20 x ln 6
    c.Alignment = 0;
    c.IDLevel = 2;
    gudtCStoreStock(1).Counts(0) = 3;
    EXPECT_EQ(kelCompanionIDCost(0, 0), 156);
    EXPECT_EQ(kelCompanionSellValue(0, 0), 388);
    gudtCStoreStock(1).Counts(0) = 0;
    gudtCStoreStock(1).Counts(2) = 1;  // only Evil ones: priced as if one were held
    EXPECT_EQ(kelCompanionSellValue(0, 0), 749);
    EXPECT_EQ(kelCompanionRealignCost(0, 0, 1), 3865);
    EXPECT_EQ(kelCompanionRealignCost(0, 0, 2), 7729) << "Good to Evil: twice";
    m.AverageHits = 1;
    EXPECT_EQ(kelCompanionRealignCost(0, 0, 1), 1);  // never free
}

}  // namespace
}  // namespace keldar
