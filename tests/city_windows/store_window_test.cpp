// The General Store window offscreen: its rows, the alignment choice, buying, searching, items
// dragged in from a control tagged like the objects window's, and the stock file at closing.
#include <gtest/gtest.h>

#include <QImage>
#include <QTimer>

#include "characters/equipping.h"
#include "characters/identification.h"
#include "charwindows/frmCharStat1.h"
#include "city/store_files.h"
#include "city/windows/frmCityStore.h"
#include "platform/forms/screen.h"
#include "platform/forms/testing.h"
#include "shell/frmMain.h"
#include "startup/game_tables.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar {
namespace {

using vb::Integer;

// Runs the General Store window against a small item table of its own and checks captions, boxes,
// gold, carried items and shelf counts. SetUp replaces the global item and stock tables before a
// test first dereferences frmCityStore, since loading the window builds its rows from them, and
// TearDown puts the item table back once the window is gone. A purchase starts from a row click
// and ends with Buy, while selling, identifying, realigning, uncursing and combining start from a
// drop out of a second form. Answers and alignment choices are arranged before the click that
// waits for them.
class StoreWindow : public test::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        party({character("Ann"), character("Bob")});
        member(0).Gold = 100000;
        // The tests overwrite names, prices and types in the global table, so the whole of it is
        // kept for TearDown.
        savedItems = gudtItems;
        savedCount = giNumItems;
        gudtItems.ReDim(0, 6);
        const char* names[] = {"", "Axe", "Arrow", "Arrowhead", "Arrow Shaft", "Bow", "Cloak"};
        for (Integer i = 1; i <= 6; ++i) {
            // Starting from a copy of the table's item 1 gives the fields not set below real
            // values, the same for all six items.
            gudtItems(i) = savedItems(1);
            gudtItems(i).Name = names[i];
            gudtItems(i).Code = static_cast<Integer>(700 + i);
            gudtItems(i).BasePrice = 1000;
            gudtItems(i).Level = 2;
            gudtItems(i).Charges = 0;
            gudtItems(i).ItemType = 4;
            gudtItems(i).Cursed = 0;
            gudtItems(i).GuildInterest = 0;
            gudtItems(i).GuildMask = -1;
        }
        gudtItems(2).ItemType = 23;
        // Arrows are sold in units of 20: the row reads Arrow [20], and selling from a stack of 60
        // leaves 40.
        gudtItems(2).Charges = 20;
        giNumItems = 7;
        gudtStoreStock.ReDim(0, 7);
        for (Integer i = 0; i <= 7; ++i) gudtStoreStock(i) = StoreEntry{};
        shelf(1, 0, 3, 1, 12);
        shelf(2, 0, 5, 0, 0);
        shelf(3, 0, 1, 0, 0);
        shelf(4, 0, 1, 0, 0);
        // Item 5, the Bow, is left off the shelf, so five items are in stock and Cloak is the
        // fifth of them.
        shelf(6, 0, 0, 0, 1);
    }
    void TearDown() override {
        if (frmCityStore.instance()) vb::Unload(*frmCityStore);
        if (source.isLoaded()) vb::Unload(source);
        vb::testing::flush();
        gudtItems = savedItems;
        giNumItems = savedCount;
        CityTest::TearDown();
    }
    // The count index is the alignment number that carried items use: 0 unaligned, 1 good, 2
    // neutral, 3 evil.
    static void shelf(Integer item, int u, int g, int n, int e) {
        StoreEntry& s = gudtStoreStock(item);
        s.TableIndex = item;
        s.Code = gudtItems(item).Code;
        s.Counts(0) = static_cast<Integer>(u);
        s.Counts(1) = static_cast<Integer>(g);
        s.Counts(2) = static_cast<Integer>(n);
        s.Counts(3) = static_cast<Integer>(e);
    }
    // A control like the objects window's item labels: the drag tag, and the slot as its index.
    vb::Label& dragged(Integer slot, const char* tag = "ITEM") {
        if (!source.isLoaded()) source.Show();
        // Slots count from 0 here and from 1 in the store's texts, so dragged(2) and dragged(5)
        // are the slots it calls 3 and 6.
        for (Integer i = static_cast<Integer>(source.lblItem.UBound() + 1); i <= slot; ++i) source.lblItem.Load(i);
        vb::Label& l = source.lblItem(slot);
        l.setTag(tag);
        return l;
    }
    // Puts the item in the first member's slot.
    CharItem& carry(Integer slot, Integer item, Integer alignment, Integer idLevel = 0, Integer charges = 0) {
        CharItem& c = member(0).Items(slot);
        c.Item = item;
        c.Code = gudtItems(item).Code;
        c.Alignment = alignment;
        c.IDLevel = idLevel;
        c.Charges = charges;
        return c;
    }
    // Clicks the button and expects exactly one box, with that text, title and icon.
    void clickExpectingBox(vb::CommandButton& button, const std::string& prompt, const std::string& title, int icon) {
        dialogs->clear();
        vb::testing::click(button);
        // The size is checked fatally because the lines below index the first box; an ASSERT also
        // requires this helper to return void.
        ASSERT_EQ(dialogs->shown.size(), 1u) << prompt;
        EXPECT_EQ(dialogs->shown[0].prompt, prompt);
        EXPECT_EQ(dialogs->shown[0].title, title);
        EXPECT_EQ(dialogs->shown[0].icon(), icon);
    }
    struct SourceForm : vb::Form {
        SourceForm() : vb::Form(design()) {}
        static const vb::FormDesign& design() {
            static const vb::FormDesign d = vb::form("frmSource", "Items", 3000, 3000)
                                                .controls({vb::label("lblItem", 0, 0, 900, 240).index(0),
                                                           vb::image("imgItem", 0, 300, 480, 480).index(0)});
            return d;
        }
        vb::ControlArray<vb::Label> lblItem{this, "lblItem"};
        vb::ControlArray<vb::Image> imgItem{this, "imgItem"};
    };
    SourceForm source;
    vb::Array<ItemRecord> savedItems;
    Integer savedCount = 0;
};

TEST_F(StoreWindow, RowsShowCountsCappedAtNineAndAnEmptyTableSaysSo) {
    auto& store = *frmCityStore;
    EXPECT_EQ(store.lblItem(0).Caption(), " Axe");
    EXPECT_EQ(store.lblItemInfo(0).Caption(), "0 3 1 9");
    EXPECT_EQ(store.lblItem(1).Caption(), " Arrow [20]");
    EXPECT_EQ(store.lblItem(3).Caption(), " Arrow Shaft");
    // Rows 0 to 3 show the stock from the scroll value on, counted from 1: at 2, row 3 is the
    // fifth item, Cloak.
    store.vsbItems.setValue(2);
    EXPECT_EQ(store.lblItem(3).Caption(), " Cloak");
    vb::Unload(store);
    // Set after the unload, so that the next dereference loads a window that finds no items.
    giNumItems = 0;
    auto& empty = *frmCityStore;
    EXPECT_EQ(empty.lblItem(0).Caption(), "<NO ITEMS>");
    EXPECT_EQ(empty.lblItemInfo(0).Caption(), "");
}

TEST_F(StoreWindow, BuyingOneWithTheOnlyAlignmentThenTheLastOne) {
    auto& store = *frmCityStore;
    vb::testing::click(store.lblItem(2));  // Arrowhead: one Good
    EXPECT_EQ(store.lblCost.Caption(), "1(g) Cost");
    EXPECT_EQ(store.lblSelectedItemCost.Caption(), " 1,304");
    // Its Info shows on the sheet's Misc page, which comes in front of the store.
    frmMain->Show();
    vb::testing::click(store.cmdInfo);
    vb::testing::flush();
    EXPECT_EQ(frmCharStat1->lblCall.Tag().substr(0, 4), "1|3|");
    EXPECT_EQ(vb::Screen.ActiveControl(), &frmCharStat1->picTabPicture(6));
    store.SetFocus();
    ASSERT_TRUE(store.cmdBuy.Enabled());
    vb::testing::click(store.cmdBuy);
    EXPECT_EQ(member(0).Items(1).Item, 3);
    EXPECT_EQ(messages(), std::vector<std::string>{"Slot #2 now contains your Arrowhead."});
    // It has left the shelf: the selection is cleared and the rows close up.
    EXPECT_EQ(store.lblSelectedItem.Caption(), "");
    EXPECT_FALSE(store.cmdBuy.Enabled());
    // With Arrowhead sold out the stock runs Axe, Arrow, Arrow Shaft, Cloak, so row 2 moves on to
    // the next item.
    EXPECT_EQ(store.lblItem(2).Caption(), " Arrow Shaft");
}

TEST_F(StoreWindow, ThePurchaseGoesToWhoeverActsWhenBuyIsPressed) {
    member(1).Gold = 5000;
    auto& store = *frmCityStore;
    vb::testing::click(store.lblItem(2));  // Arrowhead: one Good, 1,304
    // The switch comes after the price is on show: the selection stays, and the full 1,304 comes
    // off Bob's 5,000, leaving 3,696.
    giActiveChar = 1;
    store.UpdateCharData();
    vb::testing::click(store.cmdBuy);
    EXPECT_EQ(member(1).Items(1).Item, 3);
    EXPECT_EQ(member(1).Gold, vb::Currency(5000 - 1304));
    EXPECT_EQ(member(0).Items(1).Item, 0);
    EXPECT_EQ(member(0).Gold, vb::Currency(100000));
}

TEST_F(StoreWindow, TheAlignmentPickerWaitsForAChoice) {
    auto& store = *frmCityStore;
    // The click below does not return until a choice is made, so this must be queued first; it
    // runs from the event processing that goes on while the click waits.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(store.picAlignments.Visible());
        // No unaligned axe is in stock, so button 0 stays off. The button index is the alignment,
        // which makes button 3 evil.
        EXPECT_FALSE(store.cmdAlign(0).Enabled());
        EXPECT_FALSE(store.cmdExit.Enabled());
        vb::testing::click(store.cmdAlign(3));
    });
    vb::testing::click(store.lblItem(0));  // Axe: Good, Neutral and Evil
    EXPECT_FALSE(store.picAlignments.Visible());
    EXPECT_TRUE(store.cmdExit.Enabled());
    EXPECT_EQ(store.lblCost.Caption(), "9(e) Cost");
    EXPECT_EQ(store.lblSelectedItemCost.Caption(), " 434");
    // Closed while it waits: no price is shown and nothing is bought.
    QTimer::singleShot(0, [&] { vb::Unload(store); });
    auto& again = *frmCityStore;
    vb::testing::click(again.lblItem(0));
    // The waiting click has to come back after its window has gone, and the reference again must
    // not be used past this point.
    EXPECT_EQ(frmCityStore.instance(), nullptr);
    EXPECT_EQ(member(0).Items(1).Item, 0);
}

TEST_F(StoreWindow, SearchPrefersTheFullNameAndReportsAmbiguity) {
    auto& store = *frmCityStore;
    struct Case {
        const char* typed;
        const char* shown;  // what the box shows afterwards
        Integer value;
    };
    // The text arrow begins three names but equals one in full, so that one wins; arr equals none
    // and is ambiguous, so text and position stay. Case does not count. ARROWH is the third item
    // and cloak the fifth, yet both give 2, the last position for five items over four rows.
    for (Case c : {Case{"arrow", "", 2}, {"ARROWH", "", 2}, {"arr", "arr", 1}, {"zzz", "zzz", 1}, {"cloak", "", 2}}) {
        store.vsbItems.setValue(1);
        store.txtSearch.setText(c.typed);
        vb::testing::key(store.txtSearch, vb::vbKeyReturn, 0, "\r");
        EXPECT_EQ(store.txtSearch.Text(), c.shown) << c.typed;
        EXPECT_EQ(store.vsbItems.Value(), c.value) << c.typed;
    }
}

TEST_F(StoreWindow, SellingOneUnitOfADraggedStack) {
    CharItem& arrows = carry(4, 2, 1, 0, 60);
    auto& store = *frmCityStore;
    vb::simulateDrag(dragged(4), store.txtID, 10, 10);
    EXPECT_NE(store.lblValue.Caption().find("(60->40)"), std::string::npos) << store.lblValue.Caption();
    // The number beside the alignment letter is the shelf count, 5 good arrows before the sale.
    // The cap of 9 that the rows use does not apply here: twelve evil axes read (e)12.
    EXPECT_EQ(store.lblValueNum.Caption(), "(g)5 Value");
    EXPECT_TRUE(store.cmdSell.Enabled());
    vb::testing::click(store.cmdSell);
    EXPECT_EQ(arrows.Charges, 40);
    EXPECT_EQ(gudtStoreStock(2).Counts(1), 6);
    // Two units remain, so the box goes on holding slot 4 for another sale.
    EXPECT_EQ(store.txtID.Tag(), "4");
    // The item's picture carries no caption: the box names the item all the same.
    source.imgItem.Load(4);
    vb::Image& picture = source.imgItem(4);
    picture.setTag("ITEM");
    store.txtID.setText("");
    store.txtID.setTag("");
    vb::simulateDrag(picture, store.txtID, 10, 10);
    EXPECT_EQ(store.txtID.Text(), kelItemName(2, 0, 1, 40));
    EXPECT_EQ(store.txtID.Tag(), "4");
    // A drop of anything else only says what the store takes.
    vb::simulateDrag(dragged(5, "SPELL"), store.txtID, 10, 10);
    EXPECT_EQ(messages().back(), "You may only drag and drop items on your character to the store.");
}

TEST_F(StoreWindow, IdentifyingStepByStepThenRealigningAndTheInformationPage) {
    CharItem& axe = carry(3, 1, 1, 2);
    // Bits 0 to 3 are set, one for each alignment from unaligned to evil.
    gudtItems(1).AlignmentMask = 15;
    member(0).Gold = 10000;
    auto& store = *frmCityStore;
    vb::simulateDrag(dragged(3), store.txtID, 10, 10);
    EXPECT_EQ(store.lblValueNum.Caption(), "? Value");
    EXPECT_EQ(store.lblIDCost.Caption(), "52");
    EXPECT_EQ(store.lblIDLevel.Caption(), "Partially identified");
    // The mask allows every alignment, but the buttons stay off until the item is fully
    // identified.
    for (Integer i = 0; i <= 2; ++i) EXPECT_FALSE(store.cmdRealign(i).Enabled()) << i;
    // Short of gold: a box, and the step stays.
    member(0).Gold = 51;
    clickExpectingBox(store.cmdID, "Not enough gold!", "Identify Item", vb::vbExclamation);
    EXPECT_EQ(axe.IDLevel, 2);
    member(0).Gold = 10000;
    // One level per payment; the panel shows the next step's cost.
    vb::testing::click(store.cmdID);
    EXPECT_EQ(axe.IDLevel, 1);
    EXPECT_EQ(member(0).Gold, vb::Currency(10000 - 52));
    EXPECT_EQ(store.lblIDCost.Caption(), "103");
    EXPECT_EQ(store.lblIDLevel.Caption(), "Mostly identified");
    vb::testing::click(store.cmdID);
    EXPECT_EQ(axe.IDLevel, 0);
    EXPECT_EQ(member(0).Gold, vb::Currency(10000 - 52 - 103));
    EXPECT_FALSE(store.cmdID.Enabled());
    EXPECT_EQ(store.lblIDCost.Caption(), "");
    EXPECT_EQ(store.lblIDLevel.Caption(), "Completely Identified");
    EXPECT_EQ(store.lblValueNum.Caption(), "(g)3 Value");
    // Button i stands for alignment i + 1, as there is none for unaligned: 0 good, 1 neutral, 2
    // evil.
    EXPECT_FALSE(store.cmdRealign(0).Enabled()) << "already Good";
    EXPECT_TRUE(store.cmdRealign(1).Enabled());
    EXPECT_TRUE(store.cmdRealign(2).Enabled());

    // The information page shows the dropped item and takes the focus.
    frmMain->Show();
    vb::testing::click(store.cmdIDInfo);
    vb::testing::flush();
    frmCharStat1Form& sheet = *frmCharStat1;
    EXPECT_EQ(sheet.lblCall.Tag().substr(0, 2), "1|");
    EXPECT_EQ(vb::Screen.ActiveControl(), &sheet.picTabPicture(6));

    // Realigning: the offer first, a No changes nothing, a Yes pays and the stock stays.
    member(0).Gold = 10000;
    dialogs->clear();
    dialogs->answer(vb::vbNo);
    vb::testing::click(store.cmdRealign(2));  // Good to Evil: twice the price
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Cost to realign is 1,440.\rDo you wish to pay?");
    EXPECT_EQ(dialogs->shown[0].title, "REALIGN ITEM");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(axe.Alignment, 1);
    EXPECT_EQ(member(0).Gold, vb::Currency(10000));
    dialogs->answer(vb::vbYes);
    vb::testing::click(store.cmdRealign(2));
    EXPECT_EQ(axe.Alignment, 3);
    EXPECT_EQ(member(0).Gold, vb::Currency(10000 - 1440));
    // Letter and count follow the new alignment: 12 evil axes on the shelf, where the label read 3
    // good ones before.
    EXPECT_EQ(store.lblValueNum.Caption(), "(e)12 Value");
    EXPECT_FALSE(store.cmdRealign(2).Enabled());
    EXPECT_EQ(gudtStoreStock(1).Counts(1), 3);
    EXPECT_EQ(gudtStoreStock(1).Counts(3), 12);
    // Unpaid, and a worn item, are refused with their boxes.
    member(0).Gold = 100;
    dialogs->clear();
    // The offer comes before the gold is checked, so a Yes is needed and two boxes appear.
    dialogs->answer(vb::vbYes);
    vb::testing::click(store.cmdRealign(1));
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].prompt, "Not enough gold!");
    EXPECT_EQ(dialogs->shown[1].title, "SORRY!");
    EXPECT_EQ(dialogs->shown[1].icon(), vb::vbInformation);
    EXPECT_EQ(axe.Alignment, 3);
    axe.Equipped = 1;
    // A worn item is turned down before the offer, so this click shows one box and needs no
    // answer.
    clickExpectingBox(store.cmdRealign(1), "Cannot realign Equipped item!", "SORRY!", vb::vbInformation);
}

TEST_F(StoreWindow, TheRealignButtonsStayOffForAnUnalignedOnlyOrAGuildWantedItem) {
    carry(3, 1, 0);
    auto& store = *frmCityStore;
    struct Case {
        Integer mask, interest;
        bool offered;
    };
    // Mask 1 has the unaligned bit alone, and an interest of 1 blocks the buttons even with mask
    // 15. The last case has neither bar, and since the axe is unaligned all three buttons come on.
    for (Case c : {Case{1, 0, false}, {15, 1, false}, {15, 0, true}}) {
        gudtItems(1).AlignmentMask = c.mask;
        gudtItems(1).GuildInterest = c.interest;
        vb::simulateDrag(dragged(3), store.txtID, 10, 10);
        for (Integer i = 0; i <= 2; ++i)
            EXPECT_EQ(store.cmdRealign(i).Enabled(), c.offered) << c.mask << " " << c.interest;
    }
}

TEST_F(StoreWindow, AGuildIssuedItemIsNotValuedAndAGuildWantedOneNotBought) {
    CharItem& axe = carry(3, 1, 1);
    auto& store = *frmCityStore;
    gudtItems(1).SpecialKind = 500;  // issued by the first guild
    vb::simulateDrag(dragged(3), store.txtID, 10, 10);
    EXPECT_EQ(messages().back(), "Cannot sell Guild-Issued Items!");
    // The drop is refused outright: no slot is kept, so the sell and information buttons have
    // nothing to act on.
    EXPECT_EQ(store.txtID.Tag(), "");
    EXPECT_EQ(store.lblValue.Caption(), "");
    EXPECT_FALSE(store.cmdSell.Enabled());
    EXPECT_FALSE(store.cmdIDInfo.Enabled());
    gudtItems(1).SpecialKind = 0;
    gudtItems(1).GuildInterest = -1;
    vb::simulateDrag(dragged(3), store.txtID, 10, 10);
    // Guild interest, unlike guild issue, does not stop the drop; the refusal comes with the Sell
    // click.
    ASSERT_TRUE(store.cmdSell.Enabled());
    const vb::Currency gold = member(0).Gold;
    vb::testing::click(store.cmdSell);
    EXPECT_EQ(messages().back(), "We have been instructed by the guilds not to take these types of items...");
    EXPECT_EQ(axe.Item, 1);
    EXPECT_EQ(member(0).Gold, gold);
    EXPECT_EQ(gudtStoreStock(1).Counts(1), 3);
}

TEST_F(StoreWindow, UncursingAWornItemForItsFee) {
    CharItem& cloak = carry(6, 6, 0, 2);
    auto& store = *frmCityStore;
    vb::simulateDrag(dragged(6), store.txtUncurse, 10, 10);
    EXPECT_EQ(store.lblUncurse.Caption(), "1,600");
    ASSERT_TRUE(store.cmdUncurse.Enabled());
    // Not cursed, then cursed but not worn: a line each, nothing paid.
    member(0).Gold = 100000;
    vb::testing::click(store.cmdUncurse);
    EXPECT_EQ(messages().back(), "Item is not cursed and equipped!");
    // This sets the flag of the carried cloak, not of the item table, where Cursed is 0 for all
    // six.
    cloak.Cursed = 1;
    dialogs->clear();
    vb::testing::click(store.cmdUncurse);
    EXPECT_EQ(messages().back(), "Item isn't equipped!");
    EXPECT_EQ(dialogs->beeps(), 1);
    EXPECT_EQ(member(0).Gold, vb::Currency(100000));
    cloak.Equipped = 1;
    // Short of gold: a box, and it stays on.
    member(0).Gold = 1599;
    clickExpectingBox(store.cmdUncurse, "Not Enough Gold!", "Uncurse Item", vb::vbExclamation);
    EXPECT_NE(cloak.Equipped, 0);
    member(0).Gold = 2000;
    // Called for its effect: it empties the collected lines, so the list compared below holds just
    // the one from the next click.
    messages();
    vb::testing::click(store.cmdUncurse);
    EXPECT_EQ(cloak.Equipped, 0);
    EXPECT_EQ(cloak.Cursed, 0);
    EXPECT_EQ(cloak.IDLevel, 0);
    EXPECT_EQ(member(0).Gold, vb::Currency(400));
    EXPECT_EQ(messages(), std::vector<std::string>{"Item has been separated from you."});
    EXPECT_EQ(store.txtUncurse.Tag(), "");
    EXPECT_EQ(store.lblUncurse.Caption(), "");
    EXPECT_FALSE(store.cmdUncurse.Enabled());
}

TEST_F(StoreWindow, CombiningCollectsTheDroppedSlots) {
    for (Integer s : {2, 5}) carry(s, 2, 0, 0, 7);
    auto& store = *frmCityStore;
    vb::simulateDrag(dragged(2), store.txtCombine, 10, 10);
    vb::simulateDrag(dragged(5), store.txtCombine, 10, 10);
    EXPECT_EQ(store.lblCombine.Caption(), "3,6");
    ASSERT_TRUE(store.cmdCommand(0).Enabled());
    vb::testing::click(store.cmdCommand(0));
    // The charges, 7 and 7, go to the first slot dropped, and the second is left empty, with Item
    // 0.
    EXPECT_EQ(member(0).Items(2).Charges, 14);
    EXPECT_EQ(member(0).Items(5).Item, 0);
    EXPECT_EQ(store.lblCombine.Caption(), "");
    EXPECT_FALSE(store.cmdCommand(0).Enabled());
}

TEST_F(StoreWindow, TheStockFileIsWrittenAtClosingOnlyAfterAChange) {
    // A file left from earlier would hide whether this test wrote one.
    if (exists("DATA/KDATA6.KEL")) vb::Kill(path("DATA/KDATA6.KEL"));
    vb::Unload(*frmCityStore);
    EXPECT_FALSE(exists("DATA/KDATA6.KEL"));
    auto& store = *frmCityStore;
    vb::testing::click(store.lblItem(2));
    vb::testing::click(store.cmdBuy);
    vb::Unload(store);
    EXPECT_TRUE(exists("DATA/KDATA6.KEL"));
}

TEST_F(StoreWindow, AScrollStepHandsPicturesUpFromTheRowBelow) {
    for (Integer i = 1; i <= 6; ++i) gudtItems(i).Picture = static_cast<Integer>(10 + i);
    auto& store = *frmCityStore;
    // Entry 0 is unused because row 0's picture scrolls away. The colours carry full alpha because
    // pixel() on an RGB32 image reports alpha as 0xff.
    const QRgb marks[] = {0, 0xff0000ffu, 0xff00ff00u, 0xffff0000u};
    for (int r = 1; r <= 3; ++r) {
        QImage mark(1, 1, QImage::Format_RGB32);
        mark.fill(marks[r]);
        store.imgItem(r).setPicture(mark);
    }
    store.vsbItems.setValue(2);
    for (int r = 0; r <= 2; ++r) {
        ASSERT_FALSE(store.imgItem(r).Picture().isNull()) << r;
        EXPECT_EQ(store.imgItem(r).Picture().pixel(0, 0), marks[r + 1]) << r;
    }
    // Row 3 now shows Cloak, item 6, whose Picture is 10 + 6.
    EXPECT_EQ(store.imgItem(3).Tag(), "16");
    // The last row has no row below to take from: it may be empty or hold its own picture, but not
    // the mark it had.
    EXPECT_TRUE(store.imgItem(3).Picture().isNull() || store.imgItem(3).Picture().pixel(0, 0) != marks[3]);
}

TEST_F(StoreWindow, ARunTimeErrorInARowClickIsShownInABox) {
    auto& store = *frmCityStore;
    // The click uses the row's tag as an index, and 999 is beyond the stock, which ends at 7.
    store.lblItem(0).setTag("999");
    dialogs->clear();
    vb::testing::click(store.lblItem(0));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    const vb::ShownBox& box = dialogs->shown[0];
    EXPECT_EQ(box.kind, "MsgBox");
    EXPECT_EQ(box.title, "Error!");
    EXPECT_EQ(box.buttons & 0x70, vb::vbExclamation);
    EXPECT_EQ(box.prompt, "Error 'Subscript out of range' occurred at '0' in FRMCTYS:lblItem_Click!");
}

}  // namespace
}  // namespace keldar
