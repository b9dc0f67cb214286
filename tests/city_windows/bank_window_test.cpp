// The bank's window: its boxes and buttons, the items it shows and the drops on it.
#include "city/bank.h"
#include "city/windows/frmCityBank.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/popup_menu_commands.h"
#include "platform/forms/drag.h"
#include "shell/frmMain.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "tests/city/bank_fixture.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar {
namespace {

using vb::Currency;
using vb::Integer;

// Drives the bank form with simulated typing, clicks, drags and direct calls, then compares the
// member's record with what the form shows. Gold moves between Gold and BankGold and items go from
// Items to BankItems, while the form draws a banked item as a picture, a label or both. The first
// use of frmCityBank loads the form, so a value that loading must pick up is set before it, and
// one that only a later call should pick up is set after it.
class Bank : public test::BankOn<test::CityTest> {};

TEST_F(Bank, TheWindowsBoxesActOnEnterAndBeepAtABadAmount) {
    member(0).Gold = Currency(100);
    auto& bank = *frmCityBank;
    vb::testing::type(bank.txtAmount(0), "60");
    vb::testing::key(bank.txtAmount(0), vb::vbKeyReturn, 0, "\r");
    EXPECT_EQ(member(0).BankGold, Currency(60));
    EXPECT_EQ(bank.txtAmount(0).Text(), "");
    EXPECT_EQ(bank.lblStatus.Caption(), "You have 60 gold and 40 free Bank slots available.");
    // 61 is one more than the 60 just banked, so the request is refused with a beep and Gold stays
    // at 100 - 60 = 40.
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
    // The carried slot and the label used below share index 3, so a drop judged by index alone
    // would bank this item.
    member(0).Items(3) = carried(2, gudtItems(2).Code);
    auto& bank = *frmCityBank;
    // A control of the objects window's class page; its index is an entry of that list, not a slot.
    vb::Label& entry = bank.lblItem(3);
    entry.setTag("CLASSITEM");
    bank.GrabItemFromChar(entry, 20, 20);
    EXPECT_EQ(member(0).Items(3).Item, 2);
    EXPECT_EQ(member(0).BankItems(0).Item, 0);
    // The same control with only its tag changed now stands for carried slot 3, and its item lands
    // in the first bank slot, 0.
    entry.setTag("ITEM");
    bank.GrabItemFromChar(entry, 20, 20);
    EXPECT_EQ(member(0).BankItems(0).Item, 2);
    EXPECT_TRUE(bank.lblItem(0).Visible());
    // The item in hand (slot 0) dropped on the bank is answered, not passed over.
    member(0).Items(0) = carried(1, gudtItems(1).Code);
    // Reading the messages here discards the lines recorded so far, so the next comparison sees
    // only the banker's answer.
    messages();
    bank.GrabItemFromChar(bank.lblItem(0), 20, 20);
    EXPECT_EQ(messages(), std::vector<std::string>{"BANKER: Wouldn't you like me to cut those off, first?"});
    EXPECT_EQ(member(0).Items(0).Item, 1);
}

TEST_F(Bank, ASlotShowsItsPictureOrLabelAtItsPlaceInTheFrame) {
    // Display 0 shows the picture with the label, 1 the picture alone and 2 the label alone. With
    // graphics off, display 1 falls back to the label. A place outside the frame is not moved to
    // the nearest edge: 500,-3 becomes 32,32.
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
        SCOPED_TRACE(testing::Message() << "display " << int(c.display) << (c.noGraphics ? ", no graphics" : "")
                                        << " at " << c.x << "," << c.y);
        gbNoGraphics = c.noGraphics;
        // A reference, because modShowBankItem writes the corrected place back into the record and
        // the checks below read it from there.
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
        // X is the middle of the control, not its left edge: a picture 32 wide at X 100 has its
        // Left at 84.
        EXPECT_FLOAT_EQ(shown.Left() + shown.Width() / 2, static_cast<vb::Single>(c.placedX));
        if (c.picture && c.label) {
            EXPECT_FLOAT_EQ(bank.lblItem(4).Top(), bank.imgItem(4).Top() + bank.imgItem(4).Height());
        }
        // The next case needs a newly loaded form, so this one is unloaded and its pending events
        // run first. The bank reference must not be used after this.
        vb::Unload(bank);
        vb::testing::flush();
    }
    // The flag is global and would otherwise stay set for tests that run later.
    gbNoGraphics = false;
}

TEST_F(Bank, ABankedItemDraggedInTheFrameStaysWhereItIsDropped) {
    member(0).BankItems(0) = carried(2, gudtItems(2).Code);
    member(0).BankItems(0).Display = 2;
    auto& bank = *frmCityBank;
    // The drop point becomes the item's middle, rounded to whole units: 150.4 gives 150 and 90.6
    // gives 91.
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
    // Moving from 5,5 to 9,9 with the button held is what turns the press into a drag.
    vb::testing::mouseMove(objects.lblItem(1), 9, 9, vb::vbLeftButton);
    vb::testing::flush();
    const QList<QMdiSubWindow*> order = bank.subWindow()->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    // StackingOrder lists the windows from the bottom up, so the larger index is the one in front.
    EXPECT_GT(order.indexOf(bank.subWindow()), order.indexOf(objects.subWindow())) << "the bank lies above";
    vb::testing::mouseUp(objects.lblItem(1), vb::vbLeftButton, 9, 9);
    // The drag controller is shared by the whole program, so a drag still in progress would carry
    // over into the next test.
    vb::DragController::instance().cancel();
}

TEST_F(Bank, ARightClickOnABankedItemOffersOnlyWhatSuitsTheBank) {
    member(0).BankItems(3) = carried(2, gudtItems(2).Code);
    member(0).BankItems(3).Display = 2;
    frmMain->Show();
    auto& bank = *frmCityBank;
    bank.SetFocus();
    vb::testing::flush();
    // The menu depends on the bank being the active window, hence the focus and the flush before
    // the click.
    ASSERT_TRUE(kelIsBankWindowActive());
    vb::testing::mouseDown(bank.lblItem(3), vb::vbRightButton, 2, 2);
    ASSERT_FALSE(dialogs->shown.empty());
    const vb::ShownBox& menu = dialogs->shown.back();
    EXPECT_EQ(menu.kind, "PopupMenu");
    EXPECT_EQ(menu.items, (std::vector<std::string>{"&Info", "-", "Only show &Picture", "[x] Only Show &Label"}));
    // The menu's tag carries the bank slot that was clicked, which is how a chosen command can
    // find its item.
    EXPECT_EQ(frmMain->ItemMenu.Tag(), "3");
}

TEST_F(Bank, GoldRequestsRedrawOnlyTheStatusLine) {
    auto& bank = *frmCityBank;
    // Placed after the form has loaded, so nothing has drawn it yet. The code of -1 serves as a
    // marker: it survives as long as the items are not refreshed, and a full update replaces it
    // with the code from the item table.
    member(0).BankItems(2) = carried(2, -1);
    member(0).BankGold = Currency(7);
    EXPECT_EQ(bank.UpdateCharData("gold"), 0);
    // The count is taken from the record, not from the drawn items: one of 40 slots is filled,
    // leaving 39, though its label is still hidden.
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
    // The tile must be in place before frmCityBank is first used, since loading the form paints
    // the frame.
    frmMain->picTile(1).setPicture(tile);
    const auto& frame = frmCityBank->picItemFrame;
    const QImage& drawn = frame.persistentImage();
    ASSERT_GT(drawn.width(), 280);
    // The two samples lie 5 pixels from the right and bottom edges, the parts that tiling for the
    // smaller design size would leave bare.
    EXPECT_EQ(drawn.pixelColor(drawn.width() - 5, 180), QColor(0, 200, 0));
    EXPECT_EQ(drawn.pixelColor(10, drawn.height() - 5), QColor(0, 200, 0));
}

}  // namespace
}  // namespace keldar
