// The bank: amounts in and out, the party's pooling, the status line, banking an item and the
// banked items' link to the item table; and the window's boxes and drops.
#include "city/bank.h"
#include "city/windows/frmCityBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/popup_menu_commands.h"
#include "guilds/hall_of_records.h"
#include "platform/forms/drag.h"
#include "shell/frmMain.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "tests/city/city_fixture.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;

class Bank : public test::CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        party({character("Ann"), character("Bob"), character("Cid")});
    }
    static CharItem carried(Integer item, Integer code) {
        CharItem i;
        i.Item = item;
        i.Code = code;
        i.Charges = 3;
        return i;
    }
};

TEST_F(Bank, AmountsMoveBetweenHandAndAccountWithinBounds) {
    struct Case {
        bool deposit;
        const char* text;
        BankAnswer answer;
        long goldAfter, bankAfter;
    };
    // Each case starts with 100 on hand and 50 in the bank.
    for (Case c : {Case{true, "100", BankAnswer::Done, 0, 150}, Case{true, "101", BankAnswer::Refused, 100, 50},
                   Case{true, "-5", BankAnswer::Refused, 100, 50}, Case{true, "0", BankAnswer::Unchanged, 100, 50},
                   Case{true, "lots", BankAnswer::Unchanged, 100, 50}, Case{true, "", BankAnswer::Unchanged, 100, 50},
                   Case{false, "50", BankAnswer::Done, 150, 0}, Case{false, "51", BankAnswer::Refused, 100, 50},
                   Case{false, "-1", BankAnswer::Refused, 100, 50}, Case{false, "12.5", BankAnswer::Done, 112, 37}}) {
        SCOPED_TRACE(std::string(c.deposit ? "deposit " : "withdraw ") + c.text);
        member(0).Gold = Currency(100);
        member(0).BankGold = Currency(50);
        EXPECT_EQ(c.deposit ? bankDeposit(0, c.text) : bankWithdraw(0, c.text), c.answer);
        if (std::string(c.text) == "12.5") {
            EXPECT_EQ(member(0).Gold, Currency::fromDouble(112.5));
            EXPECT_EQ(member(0).BankGold, Currency::fromDouble(37.5));
            continue;
        }
        EXPECT_EQ(member(0).Gold, Currency(c.goldAfter));
        EXPECT_EQ(member(0).BankGold, Currency(c.bankAfter));
    }
    // An overdrawn account gives nothing out.
    member(0).BankGold = Currency(-10);
    EXPECT_EQ(bankWithdraw(0, "1"), BankAnswer::Refused);
}

TEST_F(Bank, ThePartyOptionsPoolIntoTheirAccounts) {
    struct Case {
        PartyBanking option;
        long gold[3], bank[3];
    };
    // Hands 10, 20, 30 and accounts 100, 200, 300; Bob (1) acts.
    for (Case c : {Case{PartyBanking::PoolAndDeposit, {0, 0, 0}, {100, 260, 300}},
                   Case{PartyBanking::PartyDeposit, {0, 0, 0}, {110, 220, 330}},
                   Case{PartyBanking::PoolEverythingAndDeposit, {0, 0, 0}, {0, 660, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.option));
        for (long i = 0; i < 3; ++i) {
            member(i).Gold = Currency(10 * (i + 1));
            member(i).BankGold = Currency(100 * (i + 1));
        }
        bankPartyOption(c.option, 1);
        for (long i = 0; i < 3; ++i) {
            EXPECT_EQ(member(i).Gold, Currency(c.gold[i])) << "member " << i;
            EXPECT_EQ(member(i).BankGold, Currency(c.bank[i])) << "member " << i;
        }
    }
}

TEST_F(Bank, TheStatusLineCountsSlotForty) {
    member(0).BankGold = Currency(1234567);
    member(0).BankItems(3).Item = 1;
    EXPECT_EQ(bankStatusLine(0), "You have 1,234,567 gold and 39 free Bank slots available.");
    member(0).BankItems(40).Item = 1;  // never filled by the window, still counted as used
    EXPECT_EQ(bankFreeSlots(0), 38);
}

TEST_F(Bank, TheStatusOffersThePartyOptionsToAPartyAndEntersTheBalanceInTheHall) {
    member(0).BankGold = Currency(5000);
    BankStatus status = bankStatus(0);
    EXPECT_EQ(status.line, bankStatusLine(0));
    EXPECT_TRUE(status.partyButtons);
    party({character("Ann")});
    member(0).BankGold = Currency(5000);
    EXPECT_FALSE(bankStatus(0).partyButtons);

    giHallFile = 0;
    HallRecord old;
    old.Holder = "Old Guard";
    old.Value = Currency(4000);
    ASSERT_TRUE(kelhalWriteRecord(8, old));
    bankCheckRecord(0);
    HallRecord now;
    ASSERT_TRUE(kelhalReadRecord(8, now));
    EXPECT_EQ(now.Holder.trimmed(), "Ann");
    EXPECT_EQ(now.Value, Currency(5000));
    vb::Reset();
    giHallFile = 0;
}

TEST_F(Bank, BankingAnItemMovesItAndClearsItsQuickSlots) {
    Character& ann = member(0);
    ann.Items(5) = carried(2, gudtItems(2).Code);
    ann.QuickSlots(0) = 5;
    ann.QuickSlots(7) = 5;
    ann.QuickSlots(3) = 6;
    ann.BankItems(0).Item = 1;
    const BankedItem banked = bankTakeItem(0, 5, 40.5f, 61.5f);
    EXPECT_EQ(banked.bankSlot, 1);
    EXPECT_EQ(banked.clearedQuickSlots, (std::vector<Integer>{0, 7}));
    EXPECT_EQ(ann.Items(5), CharItem{});
    EXPECT_EQ(ann.BankItems(1).Item, 2);
    EXPECT_EQ(ann.BankItems(1).Charges, 3);
    EXPECT_EQ(ann.BankItems(1).X, 40);  // halves to even
    EXPECT_EQ(ann.BankItems(1).Y, 62);
    EXPECT_EQ(ann.QuickSlots(3), 6);
    EXPECT_TRUE(messages().empty());
}

TEST_F(Bank, TheBankerRefusesHandsEquippedItemsAndAFullVault) {
    Character& ann = member(0);
    ann.Items(0) = carried(1, gudtItems(1).Code);
    ann.Items(4) = carried(2, gudtItems(2).Code);
    ann.Items(4).Equipped = 1;
    ann.Items(6) = carried(2, gudtItems(2).Code);
    EXPECT_EQ(bankTakeItem(0, 0, 1, 1).bankSlot, -1);
    EXPECT_EQ(bankTakeItem(0, 4, 1, 1).bankSlot, -1);
    for (long b = 0; b < kBankSlots; ++b) ann.BankItems(b).Item = 1;
    EXPECT_EQ(bankTakeItem(0, 6, 1, 1).bankSlot, -1);
    EXPECT_EQ(ann.Items(6).Item, 2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"BANKER: Wouldn't you like me to cut those off, first?",
                                                     "Item must be unequipped to place in bank!",
                                                     "Not enough room in the bank for your characters Item!"}));
}

TEST_F(Bank, BankedItemsFollowTheirIdentityCodes) {
    Character& ann = member(0);
    ann.BankItems(0) = carried(1, gudtItems(1).Code);   // in step
    ann.BankItems(1) = carried(1, gudtItems(2).Code);   // the table moved: follows its code to item 2
    ann.BankItems(2) = carried(2, -1);                   // never stamped: takes item 2's code
    ann.BankItems(3) = carried(3, -12345);               // a code no item has: left as it is
    bankRelinkItems(0);
    EXPECT_EQ(ann.BankItems(0).Item, 1);
    EXPECT_EQ(ann.BankItems(1).Item, 2);
    EXPECT_EQ(ann.BankItems(2).Item, 2);
    EXPECT_EQ(ann.BankItems(2).Code, gudtItems(2).Code);
    EXPECT_EQ(ann.BankItems(3).Item, 3);
    EXPECT_EQ(messages(), (std::vector<std::string>{"BANK ITEM SORTER: Remapping Item #1", "BANK ITEM SORTER: Remapping Item #2",
                                                     "BANK ITEM SORTER: Remapping Item #3"}));
    // The stamped slot stays with its item from then on.
    bankRelinkItems(0);
    EXPECT_EQ(ann.BankItems(2).Item, 2);
    EXPECT_EQ(messages(), (std::vector<std::string>{"BANK ITEM SORTER: Remapping Item #3"}));
}

TEST_F(Bank, TheWindowsBoxesActOnEnterAndBeepAtABadAmount) {
    member(0).Gold = Currency(100);
    auto& bank = *frmCityBank;
    vb::testing::type(bank.txtAmount(0), "60");
    vb::testing::key(bank.txtAmount(0), vb::vbKeyReturn, 0, "\r");
    EXPECT_EQ(member(0).BankGold, Currency(60));
    EXPECT_EQ(bank.txtAmount(0).Text(), "");
    EXPECT_EQ(bank.lblStatus.Caption(), "You have 60 gold and 40 free Bank slots available.");
    vb::testing::type(bank.txtAmount(1), "61");
    vb::testing::key(bank.txtAmount(1), vb::vbKeyReturn, 0, "\r");
    EXPECT_EQ(dialogs->beeps(), 1);
    EXPECT_EQ(member(0).Gold, Currency(40));
    // "All" fills the box with the whole balance and withdraws it.
    vb::testing::click(bank.cmdCommand(1));
    EXPECT_EQ(member(0).Gold, Currency(100));
    EXPECT_EQ(member(0).BankGold, Currency(0));
    EXPECT_TRUE(bank.cmdCommand(4).Enabled());
    EXPECT_EQ(vb::testing::captionsThatDoNotFit(bank), std::vector<std::string>{});
}

TEST_F(Bank, AnItemClassEntryIsNotTakenForTheCarriedSlotOfItsIndex) {
    member(0).Items(3) = carried(2, gudtItems(2).Code);
    auto& bank = *frmCityBank;
    // A control of the objects window's class page; its index is an entry of that list, not a slot.
    vb::Label& entry = bank.lblItem(3);
    entry.setTag("CLASSITEM");
    bank.GrabItemFromChar(entry, 20, 20);
    EXPECT_EQ(member(0).Items(3).Item, 2);
    EXPECT_EQ(member(0).BankItems(0).Item, 0);
    entry.setTag("ITEM");
    bank.GrabItemFromChar(entry, 20, 20);
    EXPECT_EQ(member(0).BankItems(0).Item, 2);
    EXPECT_TRUE(bank.lblItem(0).Visible());
    // The item in hand (slot 0) dropped on the bank is answered, not passed over.
    member(0).Items(0) = carried(1, gudtItems(1).Code);
    messages();
    bank.GrabItemFromChar(bank.lblItem(0), 20, 20);
    EXPECT_EQ(messages(), std::vector<std::string>{"BANKER: Wouldn't you like me to cut those off, first?"});
    EXPECT_EQ(member(0).Items(0).Item, 1);
}

TEST_F(Bank, ASlotShowsItsPictureOrLabelAtItsPlaceInTheFrame) {
    struct Case {
        vb::Byte display;
        bool noGraphics;
        Integer x, y;
        bool picture, label;
        Integer placedX, placedY;  // where the slot ends up
    };
    // The template picture is 32 pixels square; the frame is 234 wide.
    for (Case c : {Case{0, false, 100, 60, true, true, 100, 60}, Case{1, false, 100, 60, true, false, 100, 60},
                   Case{2, false, 100, 60, false, true, 100, 60}, Case{1, true, 100, 60, false, true, 100, 60},
                   Case{0, false, 500, -3, true, true, 32, 32}}) {
        SCOPED_TRACE(testing::Message() << "display " << int(c.display) << (c.noGraphics ? ", no graphics" : "") << " at "
                                        << c.x << "," << c.y);
        gbNoGraphics = c.noGraphics;
        CharItem& slot = member(0).BankItems(4);
        slot = carried(2, gudtItems(2).Code);
        slot.Display = c.display;
        slot.X = c.x;
        slot.Y = c.y;
        auto& bank = *frmCityBank;
        bank.modShowBankItem(4);
        EXPECT_EQ(slot.X, c.placedX);
        EXPECT_EQ(slot.Y, c.placedY);
        EXPECT_EQ(bank.imgItem(4).Visible(), c.picture);
        EXPECT_EQ(bank.lblItem(4).Visible(), c.label);
        vb::Control& shown = c.picture ? static_cast<vb::Control&>(bank.imgItem(4)) : bank.lblItem(4);
        EXPECT_EQ(shown.Tag(), "BANK");
        EXPECT_FLOAT_EQ(shown.Left() + shown.Width() / 2, static_cast<vb::Single>(c.placedX));
        if (c.picture && c.label) {
            EXPECT_FLOAT_EQ(bank.lblItem(4).Top(), bank.imgItem(4).Top() + bank.imgItem(4).Height());
        }
        vb::Unload(bank);
        vb::testing::flush();
    }
    gbNoGraphics = false;
}

TEST_F(Bank, ABankedItemDraggedInTheFrameStaysWhereItIsDropped) {
    member(0).BankItems(0) = carried(2, gudtItems(2).Code);
    member(0).BankItems(0).Display = 2;
    auto& bank = *frmCityBank;
    vb::simulateDrag(bank.lblItem(0), bank.picItemFrame, 150.4f, 90.6f);
    EXPECT_EQ(member(0).BankItems(0).X, 150);
    EXPECT_EQ(member(0).BankItems(0).Y, 91);
    EXPECT_FLOAT_EQ(bank.lblItem(0).Left() + bank.lblItem(0).Width() / 2, 150);
}

// Pressing an item of the objects window to drag it brings that window to the front; the bank,
// where the item is dropped, goes in front of it again.
TEST_F(Bank, DraggingACarriedItemKeepsTheBankInFront) {
    member(0).Items(1) = carried(2, gudtItems(2).Code);
    frmMain->Show();
    kelLoadCharacterWindows();
    auto& bank = *frmCityBank;
    frmCharStat3Form& objects = *frmCharStat3;
    kelcharShowItem(0, 0, 1);
    objects.Move(bank.Left(), bank.Top());  // under the bank
    objects.SetFocus();
    vb::testing::flush();
    vb::testing::mouseDown(objects.lblItem(1), vb::vbLeftButton, 5, 5);
    vb::testing::mouseMove(objects.lblItem(1), 9, 9, vb::vbLeftButton);
    vb::testing::flush();
    const QList<QMdiSubWindow*> order = bank.subWindow()->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_GT(order.indexOf(bank.subWindow()), order.indexOf(objects.subWindow())) << "the bank lies above";
    vb::testing::mouseUp(objects.lblItem(1), vb::vbLeftButton, 9, 9);
    vb::DragController::instance().cancel();
}

TEST_F(Bank, ARightClickOnABankedItemOffersOnlyWhatSuitsTheBank) {
    member(0).BankItems(3) = carried(2, gudtItems(2).Code);
    member(0).BankItems(3).Display = 2;
    frmMain->Show();
    auto& bank = *frmCityBank;
    bank.SetFocus();
    vb::testing::flush();
    ASSERT_TRUE(kelIsBankWindowActive());
    vb::testing::mouseDown(bank.lblItem(3), vb::vbRightButton, 2, 2);
    ASSERT_FALSE(dialogs->shown.empty());
    const vb::ShownBox& menu = dialogs->shown.back();
    EXPECT_EQ(menu.kind, "PopupMenu");
    EXPECT_EQ(menu.items, (std::vector<std::string>{"&Info", "-", "Only show &Picture", "[x] Only Show &Label"}));
    EXPECT_EQ(frmMain->ItemMenu.Tag(), "3");
}

TEST_F(Bank, GoldRequestsRedrawOnlyTheStatusLine) {
    auto& bank = *frmCityBank;
    member(0).BankItems(2) = carried(2, -1);
    member(0).BankGold = Currency(7);
    EXPECT_EQ(bank.UpdateCharData("gold"), 0);
    EXPECT_EQ(bank.lblStatus.Caption(), "You have 7 gold and 39 free Bank slots available.");
    EXPECT_FALSE(bank.lblItem(2).Visible());
    EXPECT_EQ(member(0).BankItems(2).Code, -1);
    bank.UpdateCharData("UPDATE");
    EXPECT_EQ(member(0).BankItems(2).Code, gudtItems(2).Code);
    EXPECT_TRUE(bank.lblItem(2).Visible());
}

TEST_F(Bank, TheItemFrameIsTiledAllOverAWindowOpenedLarger) {
    // A window place larger than the design scales the frame before it is tiled.
    member(0).WindowPos(15).Width = 8000;
    member(0).WindowPos(15).Height = 5600;
    QImage tile(20, 20, QImage::Format_RGB32);
    tile.fill(QColor(0, 200, 0));
    frmMain->picTile(1).setPicture(tile);
    const auto& frame = frmCityBank->picItemFrame;
    const QImage& drawn = frame.persistentImage();
    ASSERT_GT(drawn.width(), 280);
    EXPECT_EQ(drawn.pixelColor(drawn.width() - 5, 180), QColor(0, 200, 0));
    EXPECT_EQ(drawn.pixelColor(10, drawn.height() - 5), QColor(0, 200, 0));
}

}  // namespace
}  // namespace keldar
