// The companion store window offscreen: its rows, a character switch with no choice pending,
// buying, binding and selling companions dragged in from a control tagged like the objects
// window's companion pictures.
#include <gtest/gtest.h>

#include "charwindows/frmCharStat1.h"
#include "charwindows/information_pages.h"
#include "city/store_files.h"
#include "city/windows/frmCityCStore.h"
#include "platform/forms/testing.h"
#include "startup/game_tables.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar {
namespace {

using vb::Integer;

// Drives the companion store through its own controls and checks captions, boxes, companion
// records and shelf counts. SetUp shelves one creature with a power level and one without before a
// test first dereferences frmCityCStore, because that first use loads the window and fills its
// rows from the stock. Drops come from a small second form whose labels carry a tag and use their
// index as the companion slot. Answers to questions are queued before the click that asks them.
class CompanionStoreWindow : public test::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        party({character("Ann"), character("Bob")});
        member(0).Gold = 10000000;
        gudtCStoreStock.ReDim(0, giNumMonsters);
        for (long i = 0; i <= giNumMonsters; ++i) gudtCStoreStock(i) = StoreEntry{};
        wolf = first(1);
        rat = first(0);
        // A miss returns -1, which is no shelf position, so a fatal failure here ends SetUp and
        // gtest skips the test body.
        ASSERT_GE(wolf, 0);
        ASSERT_GE(rat, 0);
        shelf(wolf, 2, 0, 11);
        shelf(rat, 1, 0, 0);
    }
    void TearDown() override {
        // instance() is asked first because dereferencing frmCityCStore with no window loaded
        // would load a new one just to close it.
        if (frmCityCStore.instance()) vb::Unload(*frmCityCStore);
        if (source.isLoaded()) vb::Unload(source);
        vb::testing::flush();
        CityTest::TearDown();
    }
    // The first monster of the table with power level 0 (basic) or above.
    static Integer first(int powered) {
        // first(1) takes a power level above 0 and first(0) one of 0 or less; creatures averaging
        // one hit or fewer are passed over.
        for (Integer m = 1; m < giNumMonsters; ++m)
            if ((gudtMonsters(m).PowerLevel > 0) == (powered != 0) && gudtMonsters(m).AverageHits > 1) return m;
        return -1;
    }
    static void shelf(Integer m, int g, int n, int e) {
        StoreEntry& s = gudtCStoreStock(m);
        s.TableIndex = m;
        s.Code = gudtMonsters(m).Code;
        s.Counts(0) = static_cast<Integer>(g);
        s.Counts(1) = static_cast<Integer>(n);
        s.Counts(2) = static_cast<Integer>(e);
    }
    vb::Label& dragged(Integer slot, const char* tag = "COMP") {
        if (!source.isLoaded()) source.Show();
        // The array starts with element 0 alone and the missing ones up to the slot are loaded: a
        // first dragged(2) loads 1 and 2, a later dragged(1) loads none.
        for (Integer i = static_cast<Integer>(source.imgCompanion.UBound() + 1); i <= slot; ++i)
            source.imgCompanion.Load(i);
        vb::Label& l = source.imgCompanion(slot);
        l.setTag(tag);
        return l;
    }
    struct SourceForm : vb::Form {
        SourceForm() : vb::Form(design()) {}
        static const vb::FormDesign& design() {
            static const vb::FormDesign d = vb::form("frmSource", "Companions", 3000, 3000)
                                                .controls({vb::label("imgCompanion", 0, 0, 900, 240).index(0)});
            return d;
        }
        vb::ControlArray<vb::Label> imgCompanion{this, "imgCompanion"};
    };
    SourceForm source;
    Integer wolf = -1, rat = -1;
};

TEST_F(CompanionStoreWindow, RowsAndAnEmptyStore) {
    auto& store = *frmCityCStore;
    EXPECT_EQ(store.tmrSound.Interval(), 100);
    const Integer firstRow = std::min(wolf, rat);
    EXPECT_EQ(store.lblComp(0).Caption(), " " + gudtMonsters(firstRow).Name);
    // The shelf holds 2, 0 and 11, and the row caps the last at 9. The row index is worked out
    // because the monster table decides which creature comes first.
    EXPECT_EQ(store.lblCompInfo(firstRow == wolf ? 0 : 1).Caption(), "2 0 9");
    EXPECT_EQ(store.lblCompInfo(firstRow == rat ? 0 : 1).Caption(), "PRICE");
    // Few creatures leave the scroll bar off, yet a switch of character with no choice pending
    // leaves the list usable.
    EXPECT_FALSE(store.vsbComps.Enabled());
    store.UpdateCharData();
    EXPECT_FALSE(store.picAlignments.Visible());
    vb::Unload(store);
    // Cleared between the two windows, so the next load finds no stock.
    for (Integer m : {wolf, rat}) gudtCStoreStock(m) = StoreEntry{};
    auto& empty = *frmCityCStore;
    EXPECT_EQ(empty.lblComp(0).Caption(), "NO COMPANIONS!");
    vb::testing::click(empty.lblComp(0));
    EXPECT_EQ(dialogs->beeps(), 1);
}

TEST_F(CompanionStoreWindow, BuyingABasicCreatureLeavesItOnTheShelf) {
    auto& store = *frmCityCStore;
    const Integer row = rat < wolf ? 0 : 1;
    vb::testing::click(store.lblComp(row));
    EXPECT_EQ(store.lblCost.Caption(), "1(g) Cost");
    vb::testing::click(store.cmdBuy);
    EXPECT_EQ(member(0).Companions(0).Monster, rat);
    EXPECT_EQ(member(0).Companions(0).Binding, 5);
    EXPECT_EQ(messages(), std::vector<std::string>{"Companion #1 is now your " + gudtMonsters(rat).Name + "."});
    // One was on the shelf before the purchase and one is there after it, so Buy stays enabled.
    EXPECT_EQ(gudtCStoreStock(rat).Counts(0), 1);
    EXPECT_TRUE(store.cmdBuy.Enabled());
    // Another character acting by the time Buy is pressed buys for itself.
    member(1).Gold = 10000000;
    giActiveChar = 1;
    store.UpdateCharData();
    vb::testing::click(store.cmdBuy);
    EXPECT_EQ(member(1).Companions(0).Monster, rat);
    // -1 marks an empty slot: Ann still has just the companion from the first purchase.
    EXPECT_EQ(member(0).Companions(1).Monster, -1);
    EXPECT_LT(member(1).Gold, vb::Currency(10000000));
}

TEST_F(CompanionStoreWindow, BindingAndSellingADraggedCompanion) {
    CharCompanion& c = member(0).Companions(2);
    c.Monster = wolf;
    c.Hits = c.MaxHits = 5;
    c.Alignment = 1;
    c.Binding = 3;
    auto& store = *frmCityCStore;
    vb::simulateDrag(dragged(2), store.txtBind, 5, 5);
    EXPECT_TRUE(store.cmdBind.Enabled());
    dialogs->answer(vb::vbYes);
    vb::testing::click(store.cmdBind);
    // One payment adds 4 to the binding, here from 3 to 7, and the question names the new level.
    EXPECT_EQ(c.Binding, 7);
    EXPECT_EQ(dialogs->shown.back().prompt.rfind("Cost to bind companion to a binding level of 7 is ", 0), 0u);
    c.Binding = -1;
    vb::simulateDrag(dragged(2), store.txtBind, 5, 5);
    EXPECT_EQ(dialogs->shown.back().prompt, "You cannot bind a companion that has joined you free of will.");
    // Into the identify box: not fully known, so no realigning and "? Value".
    c.IDLevel = 1;
    vb::simulateDrag(dragged(2), store.txtID, 5, 5);
    EXPECT_EQ(store.lblValueNum.Caption(), "? Value");
    EXPECT_FALSE(store.cmdRealign(0).Enabled());
    vb::testing::click(store.cmdID);
    EXPECT_EQ(store.lblIDLevel.Caption(), "Completely Identified");
    EXPECT_TRUE(store.cmdRealign(0).Enabled());
    // The button index is the alignment itself, so button 1 is off for a companion that already
    // has alignment 1.
    EXPECT_FALSE(store.cmdRealign(1).Enabled());
    EXPECT_EQ(store.lblValueNum.Caption(), "(n)0 Value");
    // Sold: the creature is back on the shelf at its alignment.
    vb::testing::click(store.cmdSell);
    EXPECT_EQ(c.Monster, -1);
    // Alignment 1 is neutral: Counts(1) goes from 0 to 1, the same count the value label gave as
    // (n)0 before the sale.
    EXPECT_EQ(gudtCStoreStock(wolf).Counts(1), 1);
    vb::simulateDrag(dragged(1, "ITEM"), store.txtID, 5, 5);
    EXPECT_EQ(messages().back(), "You may only drag and drop companions to the companion store.");
}

TEST_F(CompanionStoreWindow, TheSheetsCopyFollowsABindingOnlyWhileItsMiscPageShowsTheCompanion) {
    CharCompanion& c = member(0).Companions(1);
    c.Monster = wolf;
    c.Hits = c.MaxHits = 5;
    c.Binding = 0;
    auto& store = *frmCityCStore;
    vb::simulateDrag(dragged(1), store.txtID, 5, 5);
    // This click fills gudtTempCompanion, the sheet's copy, whose Code is the slot the companion
    // was dragged from.
    vb::testing::click(store.cmdIDInfo);
    frmCharStat1Form& sheet = *frmCharStat1;
    ASSERT_EQ(sheet.tabStatTab.Tab(), 6);
    ASSERT_EQ(sheet.lblCall.Tag().substr(0, 2), "8|");
    ASSERT_EQ(gudtTempCompanion.Code, 1);
    const auto bind = [&] {
        vb::simulateDrag(dragged(1), store.txtBind, 5, 5);
        dialogs->answer(vb::vbYes);
        vb::testing::click(store.cmdBind);
    };
    bind();
    EXPECT_EQ(c.Binding, 4);
    EXPECT_EQ(gudtTempCompanion.Binding, 4);
    // Another page shown: the copy is left alone.
    sheet.tabStatTab.setTab(1);
    bind();
    EXPECT_EQ(c.Binding, 8);
    // The record moves from 4 to 8 while the copy keeps the 4 of the earlier bind.
    EXPECT_EQ(gudtTempCompanion.Binding, 4);
    // Realigning changes the copy that holds the slot.
    vb::simulateDrag(dragged(1), store.txtID, 5, 5);
    dialogs->answer(vb::vbYes);
    // Page 1 is still showing, so unlike a binding this change reaches the copy without the Misc
    // page.
    vb::testing::click(store.cmdRealign(2));
    EXPECT_EQ(c.Alignment, 2);
    EXPECT_EQ(gudtTempCompanion.Alignment, 2);
}

TEST_F(CompanionStoreWindow, ARunTimeErrorInARowClickIsShownInABox) {
    auto& store = *frmCityCStore;
    // The row's tag serves the click as an index, and one this large makes it fail with a
    // subscript error.
    store.lblComp(0).setTag("999");
    dialogs->clear();
    vb::testing::click(store.lblComp(0));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    const vb::ShownBox& box = dialogs->shown[0];
    EXPECT_EQ(box.kind, "MsgBox");
    EXPECT_EQ(box.title, "Error!");
    // The mask 0x70 keeps the icon bits of the MsgBox style and drops those for the buttons.
    EXPECT_EQ(box.buttons & 0x70, vb::vbExclamation);
    EXPECT_EQ(box.prompt, "Error 'Subscript out of range' occurred at '0' in FRMCITYC:lblComp_Click!");
}

}  // namespace
}  // namespace keldar
