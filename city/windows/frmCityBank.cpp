/*
 * Shows the acting character's bank account: gold that can be deposited or withdrawn, and banked
 * items laid out freely on a scrolling frame. Each bank slot has a picture and a label with the
 * slot's index, placed from the X, Y and Display kept in the slot. Drops from the character's
 * windows bank an item, while drops of banked items only move them. The bank functions do the
 * transfers, and the window then redraws the slots and the status line. Form_Load must create the
 * controls of all slots before any slot is drawn.
 */
#include "city/windows/frmCityBank.h"

#include "characters/game_state.h"
#include "characters/identification.h"
#include "charwindows/character_windows.h"
#include "charwindows/popup_menu_commands.h"
#include "city/bank.h"
#include "city/windows/city_windows.h"
#include "city/windows/frmCityMain.h"
#include "guilds/windows/frmCityGuild.h"
#include "platform/forms/screen.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

vb::DefaultForm<frmCityBankForm> frmCityBank;

namespace {

using vb::Integer;
using vb::Single;

// Loading, scaling, saving and leaving the window's place must all use this same slot.
constexpr Integer kSlot = 15;
constexpr vb::Long kWhite = 0x00FFFFFF;

// All headings share the control name lblLabel and differ only in their index.
vb::ControlDesign heading(Integer i, Single left, Single top, Single width, const char* caption, Single height = 240) {
    return vb::label("lblLabel", left, top, width, height, caption).index(i).transparent().fore(kWhite);
}

// The indexes carry meaning: txtAmount and cmdCommand 0 belong to depositing and 1 to withdrawing,
// and buttons 2 to 4 are party options. imgItem 0 and lblItem 0 are the hidden elements from which
// Form_Load makes the other slots. picItemFrame lies inside picItems and slides behind it as the
// view scrolls.
const vb::FormDesign kDesign =
    vb::childForm("frmCityBank", "Bank", 6195, 3945)
        .helpContext(help_contexts::kBank)
        .fixedDialog()
        .noControlBox()
        .keyPreviewOn()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::image("imgBackground", 0, 0, 6195, 3945).stretched(),
            heading(0, 120, 30, 5955, "Welcome to the Bank!", 330).withFont("MS Sans Serif", 12, true).withTag(":12"),
            heading(1, 120, 420, 2000, "Account Status"),
            vb::label("lblStatus", 120, 660, 5955, 240).transparent().fore(kWhite).withTag(":8"),
            heading(2, 120, 1185, 1950, "Deposit"),
            vb::textBox("txtAmount", 120, 1425, 1305, 300).index(0).withMaxLength(9),
            vb::button("cmdCommand", 1470, 1425, 600, 300, "All").index(0),
            heading(3, 120, 1830, 1950, "Withdraw"),
            vb::textBox("txtAmount", 120, 2070, 1305, 300).index(1).withMaxLength(9),
            vb::button("cmdCommand", 1470, 2070, 600, 300, "All").index(1),
            heading(4, 120, 2490, 1950, "Party Options"),
            vb::button("cmdCommand", 120, 2730, 1950, 300, "P&ool && Deposit").index(2),
            vb::button("cmdCommand", 120, 3060, 1950, 300, "&Party Deposit").index(3),
            vb::button("cmdCommand", 120, 3390, 1950, 300, "Party Pool && &Deposit").index(4),
            heading(5, 2265, 915, 3570, "Banked Items"),
            vb::pictureBox("picItems", 2265, 1185, 3570, 2325).pixels(),
            vb::pictureBox("picItemFrame", 0, 0, 3510, 2265).in("picItems").pixels().noBorder().keepsDrawing(),
            vb::image("imgItem", 0, 0, 480, 480).index(0).in("picItemFrame").stretched().hidden(),
            vb::label("lblItem", 0, 480, 1200, 390)
                .index(0)
                .in("picItemFrame")
                .centred()
                .wraps()
                .transparent()
                .hidden(),
            vb::vScrollBar("vsbItems", 5835, 1185, 255, 2325).range(1, 32767).withValue(1).steps(10, 20),
            vb::button("cmdExit", 4800, 3570, 1035, 300, "E&xit").isCancel(),
        });

// A drop on a picture or label: the point within it (twips) in pixels of the item frame.
Single frameX(const vb::Control& target, Single x) { return x / vb::Screen.TwipsPerPixelX() + target.Left(); }
// At 15 twips to the pixel, a drop at Y 150 on a label whose top is 200 lands at 210 in the frame.
Single frameY(const vb::Control& target, Single y) { return y / vb::Screen.TwipsPerPixelY() + target.Top(); }

}  // namespace

// True only when the bank is the active window inside the main window. The loaded tests come
// first, so ActiveForm is asked only when both windows exist.
bool kelIsBankWindowActive() {
    const frmCityBankForm* bank = frmCityBank.instance();
    return bank && IsFormLoaded(frmMain) && frmMain->ActiveForm() == bank;
}

frmCityBankForm::frmCityBankForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
    cmdExit.Click = [this] { cmdExit_Click(); };
    // KeyCode and Shift are passed on by reference so that a handler can swallow a key by zeroing
    // it.
    txtAmount.KeyDown = [this](Integer Index, Integer& KeyCode, Integer& Shift) {
        txtAmount_KeyDown(Index, KeyCode, Shift);
    };
    txtAmount.KeyPress = [this](Integer Index, Integer& KeyAscii) { txtAmount_KeyPress(Index, KeyAscii); };
    imgItem.DragDrop = [this](Integer Index, vb::Control& Source, Single X, Single Y) {
        imgItem_DragDrop(Index, Source, X, Y);
    };
    imgItem.MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        imgItem_MouseDown(Index, Button, Shift, X, Y);
    };
    imgItem.MouseMove = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        imgItem_MouseMove(Index, Button, Shift, X, Y);
    };
    lblItem.DragDrop = [this](Integer Index, vb::Control& Source, Single X, Single Y) {
        lblItem_DragDrop(Index, Source, X, Y);
    };
    lblItem.MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        lblItem_MouseDown(Index, Button, Shift, X, Y);
    };
    lblItem.MouseMove = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        lblItem_MouseMove(Index, Button, Shift, X, Y);
    };
    picItemFrame.DragDrop = [this](vb::Control& Source, Single X, Single Y) { picItemFrame_DragDrop(Source, X, Y); };
    picItemFrame.DragOver = [this](vb::Control& Source, Single X, Single Y, Integer State) {
        picItemFrame_DragOver(Source, X, Y, State);
    };
    picItemFrame.MouseDown = [this](Integer Button, Integer Shift, Single X, Single Y) {
        picItemFrame_MouseDown(Button, Shift, X, Y);
    };
    vsbItems.Change = [this] { vsbItems_Change(); };
    vsbItems.Scroll = [this] { vsbItems_Scroll(); };
}

void frmCityBankForm::Form_Load() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    imgBackground.setPicture(kelServerPicture(903));
    // Starts at 1 because element 0 already exists from the design.
    for (Integer i = 1; i < kBankSlots; ++i) {
        imgItem.Load(i);
        lblItem.Load(i);
        imgItem(i).ZOrder();
        lblItem(i).ZOrder();
        imgItem(i).setVisible(false);
        lblItem(i).setVisible(false);
    }
    // Relinked before the first drawing, as UpdateCharData also does before it redraws.
    bankRelinkItems(giActiveChar);
    kelTakeWindowPlace(*this, kSlot, true, true);
    const bool party = bankPartyOptionsOffered();
    for (Integer b = 2; b <= 4; ++b) cmdCommand(b).setEnabled(party);
    picItemFrame.Move(0, 0);
    // High enough to stack one picture and one label for each slot: 10 slots with 32 pixel
    // pictures and 26 pixel labels would need 580.
    picItemFrame.setHeight(kBankSlots * (lblItem(0).Height() + imgItem(0).Height()));
    // Scaling comes before the tiling and the scroll range, since both depend on the final sizes.
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    kelTilePicture(frmMain->picTile(1), picItemFrame);
    // One scroll step moves the frame 2 pixels, so the hidden height is halved: 580 high with 180
    // visible leaves 400, a maximum of 200.
    vsbItems.setMax(vb::CInt((picItemFrame.Height() - picItems.ScaleHeight()) / 2));
    Show();
    modShowBankItems();
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    vb::Screen.setMousePointer(vb::vbDefault);
}

void frmCityBankForm::Form_Unload(Integer&) {
    // Leaving the bank is a save point: what it wrote in place reaches the disk.
    vb::syncWrittenFiles();
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
}

// GOLD, in upper or lower case, refreshes only the status line; any other request relinks and
// redraws all the items too.
Integer frmCityBankForm::UpdateCharData(const std::string& request) {
    if (vb::UCase(request) == "GOLD") {
        modShowStatus();
        return 0;
    }
    bankRelinkItems(giActiveChar);
    modShowBankItems();
    return 0;
}

void frmCityBankForm::modShowStatus() {
    const BankStatus status = bankStatus(giActiveChar);
    lblStatus.setCaption(status.line);
    bankCheckRecord(giActiveChar);
    // The party buttons are set again on each refresh, because what the party can do may change
    // while the window is open.
    for (Integer b = 2; b <= 4; ++b) cmdCommand(b).setEnabled(status.partyButtons);
}

void frmCityBankForm::modShowBankItems() {
    for (Integer n = 0; n < kBankSlots; ++n) modShowBankItem(n);
    modShowStatus();
}

// Draws one slot from its record. Display 0 shows picture and label, 1 the picture alone and 2 the
// label alone; without graphics the label is shown whatever Display says. X and Y are the centre
// of what is drawn, in pixels of the frame.
void frmCityBankForm::modShowBankItem(Integer n) {
    CharItem& slot = gudtCharacters(giActiveChar).BankItems(n);
    vb::Image& picture = imgItem(n);
    vb::Label& label = lblItem(n);
    picture.setVisible(false);
    label.setVisible(false);
    if (slot.Item < 1) {
        picture.setPicture(QImage());
        // Forgetting the number along with the picture makes the next item in this slot load its
        // picture afresh.
        miShownPicture(n) = 0;
        return;
    }
    const std::string name = kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges);
    // A position outside the frame is replaced by one near the top left corner. The slot is a
    // reference, so the corrected position stays in the character's record.
    if (slot.X < 0 || slot.X > picItemFrame.Width()) slot.X = vb::CInt(imgItem(0).Width());
    if (slot.Y < 0 || slot.Y > picItemFrame.Height()) slot.Y = vb::CInt(imgItem(0).Height());
    const bool pictures = (slot.Display == 0 || slot.Display == 1) && !gbNoGraphics;
    const bool labelShown = slot.Display == 2 || slot.Display == 0 || gbNoGraphics;
    if (pictures) {
        const Integer number = static_cast<Integer>(gudtItems(slot.Item).Picture + 999);
        // The picture is fetched only when its number differs from the one shown, so moving an
        // item does not load it again.
        if (miShownPicture(n) != number) {
            picture.setPicture(kelServerPicture(number));
            miShownPicture(n) = number;
        }
        // With X 100 and a picture 32 wide, the left edge is at 84.
        picture.Move(slot.X - picture.Width() / 2, slot.Y - picture.Height() / 2);
    }
    if (labelShown) {
        label.setCaption(name);
        label.setWidth(picItemFrame.TextWidth(name) + 4);
        label.setHeight(picItemFrame.TextHeight(name) + 6);
        // Next to a picture the label hangs below it; alone, it is centred on the item's own
        // point.
        if (slot.Display == 0 && !gbNoGraphics) UpdateItemLocation(picture);
        else label.Move(slot.X - label.Width() / 2, slot.Y - label.Height() / 2);
    }
    if (pictures) {
        picture.setVisible(true);
        // The tag tells modDrop and the drag scrolling that the control is a banked item.
        picture.setTag("BANK");
    }
    if (labelShown) {
        label.setVisible(true);
        label.setTag("BANK");
    }
}

// The shared index finds the label that belongs to the picture. A picture at 84, 32 wide, with a
// label 60 wide puts the label at 84 + 16 - 30 = 70.
void frmCityBankForm::UpdateItemLocation(vb::Control& source) {
    vb::Label& label = lblItem(source.Index());
    label.setTop(source.Top() + source.Height());
    label.setLeft(source.Left() + source.Width() / 2 - label.Width() / 2);
    label.setVisible(true);
}

void frmCityBankForm::GrabItemFromChar(vb::Control& source, Single x, Single y) {
    Integer slot = source.Index();
    // An entry of the item-class page counts the entries of that list, not carried slots: taken as
    // a slot it would bank some other item. It is turned into the carried slot it stands for, and
    // one that stands for none (0) banks nothing.
    if (source.Tag().find("CLASSITEM") != std::string::npos) {
        slot = kelGetItemFromClass(slot);
        if (slot < 1) return;
    }
    const BankedItem banked = bankTakeItem(giActiveChar, slot, x, y);
    // A negative bank slot means nothing was banked, so there is nothing to redraw.
    if (banked.bankSlot < 0) return;
    modShowBankItem(banked.bankSlot);
    // The item has left the character, so the carried slot, the status line and the quick slots
    // emptied by the move are redrawn too.
    kelcharShowItem(giActiveChar, 0, slot);
    modShowStatus();
    for (Integer q : banked.clearedQuickSlots) kelcharShowBuffer(q);
}

// The tag decides: BANK is a banked item that only gets a new position, and a tag containing ITEM,
// CLASSITEM included, comes from the character and is banked. Other drops are ignored. x and y
// must already be in pixels of the frame.
void frmCityBankForm::modDrop(vb::Control& source, Single x, Single y) {
    if (source.Tag() == "BANK") {
        CharItem& slot = gudtCharacters(giActiveChar).BankItems(source.Index());
        slot.X = vb::CInt(x);
        slot.Y = vb::CInt(y);
        source.ZOrder();
        modShowBankItem(source.Index());
    } else if (source.Tag().find("ITEM") != std::string::npos) {
        GrabItemFromChar(source, x, y);
    }
}

// X and Y are relative to the picture dropped on, so they are converted to the frame first; a drop
// on the bare frame needs no conversion.
void frmCityBankForm::imgItem_DragDrop(Integer Index, vb::Control& Source, Single X, Single Y) {
    modDrop(Source, frameX(imgItem(Index), X), frameY(imgItem(Index), Y));
}

void frmCityBankForm::lblItem_DragDrop(Integer Index, vb::Control& Source, Single X, Single Y) {
    modDrop(Source, frameX(lblItem(Index), X), frameY(lblItem(Index), Y));
}

void frmCityBankForm::picItemFrame_DragDrop(vb::Control& Source, Single X, Single Y) { modDrop(Source, X, Y); }

void frmCityBankForm::picItemFrame_DragOver(vb::Control& Source, Single, Single Y, Integer) {
    if (Source.Tag() != "ITEM" && Source.Tag() != "BANK") return;
    // p and the lower edge are both in pixels of the visible area.
    const Single p = Y + picItemFrame.Top();
    // Within 15 pixels of the upper or lower edge the view scrolls by 5 steps, which is 10 pixels.
    // With 155 pixels visible, the lower zone starts at 140. The range tests keep the new value
    // between the bar's limits.
    if (p <= 15 && vsbItems.Min() < vsbItems.Value() - 5) vsbItems.setValue(static_cast<Integer>(vsbItems.Value() - 5));
    else if (p >= picItems.Height() / vb::Screen.TwipsPerPixelY() - 15 && vsbItems.Value() + 5 < vsbItems.Max())
        vsbItems.setValue(static_cast<Integer>(vsbItems.Value() + 5));
}

void frmCityBankForm::modItemMouseDown(vb::Control& item, Integer index, Integer button) {
    if (button != vb::vbRightButton) return;
    // On an inactive bank window the right click only brings the focus here; the menu needs
    // another click.
    if (!kelIsBankWindowActive()) {
        SetFocus();
        return;
    }
    (void)item;
    const CharItem& slot = gudtCharacters(giActiveChar).BankItems(index);
    // The menu carries the bank slot's index in its tag. Str puts a space before a positive
    // number, so Trim turns \" 7\" into \"7\".
    frmMain->ItemMenu.setTag(vb::Trim(vb::Str(index)));
    for (Integer e = 0; e <= 2; ++e) frmMain->ItemMenuSub(e).setVisible(false);
    frmMain->ItemMenuSub(5).setEnabled(!gbNoGraphics);
    // The two check marks mirror Display 1 and 2; with neither set, Display 0 shows picture and
    // label together.
    frmMain->ItemMenuSub(5).setChecked(slot.Display == 1);
    frmMain->ItemMenuSub(6).setChecked(slot.Display == 2);
    frmMain->PopupMenu(frmMain->ItemMenu);
}

void frmCityBankForm::imgItem_MouseDown(Integer Index, Integer Button, Integer, Single, Single) {
    modItemMouseDown(imgItem(Index), Index, Button);
}

void frmCityBankForm::lblItem_MouseDown(Integer Index, Integer Button, Integer, Single, Single) {
    modItemMouseDown(lblItem(Index), Index, Button);
}

void frmCityBankForm::imgItem_MouseMove(Integer Index, Integer Button, Integer, Single, Single) {
    // Dragging starts once the mouse moves with the left button held, so a click without movement
    // drags nothing.
    if (Button == vb::vbLeftButton) imgItem(Index).Drag();
}

void frmCityBankForm::lblItem_MouseMove(Integer Index, Integer Button, Integer, Single, Single) {
    if (Button == vb::vbLeftButton) lblItem(Index).Drag();
}

void frmCityBankForm::picItemFrame_MouseDown(Integer Button, Integer, Single, Single) {
    if (Button != vb::vbRightButton) return;
    if (!kelIsBankWindowActive()) {
        SetFocus();
        return;
    }
    // This menu is shared through the main window, so the entries that do not apply to the bank
    // are disabled just before it opens.
    frmMain->BaseItemMenuSub(1).setEnabled(false);
    frmMain->BaseItemMenuSub(2).setEnabled(false);
    frmMain->PopupMenu(frmMain->BaseItemMenu);
}

// Moves the frame by the difference from the last value, which is kept in the bar's tag. From 10
// to 15 the frame goes up 10 pixels; back to 10 it comes down again. An empty tag reads as 0, so
// the first move counts from there.
void frmCityBankForm::vsbItems_Scroll() {
    const Integer last = vb::CInt(vb::Val(vsbItems.Tag()));
    const Integer now = vsbItems.Value();
    const Single d = static_cast<Single>(std::abs(now - last));
    picItemFrame.setTop(last >= now ? picItemFrame.Top() + 2 * d : picItemFrame.Top() - 2 * d);
    vsbItems.setTag(vb::Trim(vb::Str(now)));
}

// Sharing the handler does no double work: when both events report the same value, the difference
// is 0 and the frame stays put.
void frmCityBankForm::vsbItems_Change() { vsbItems_Scroll(); }

void frmCityBankForm::txtAmount_KeyDown(Integer, Integer& KeyCode, Integer&) {
    // Return is cleared here and acted on in txtAmount_KeyPress.
    if (KeyCode == vb::vbKeyReturn) KeyCode = 0;
}

void frmCityBankForm::txtAmount_KeyPress(Integer Index, Integer& KeyAscii) {
    if (KeyAscii != vb::vbKeyReturn) return;
    KeyAscii = 0;
    modAmountEntered(Index);
}

// Box 0 deposits and box 1 withdraws. Done and Refused empty the box, while Unchanged leaves the
// typed text in place. The character sheet's gold is refreshed only after Done, and a refusal
// beeps.
void frmCityBankForm::modAmountEntered(Integer box) {
    const std::string text = txtAmount(box).Text();
    const BankAnswer answer = box == 0 ? bankDeposit(giActiveChar, text) : bankWithdraw(giActiveChar, text);
    if (answer == BankAnswer::Done) kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
    if (answer == BankAnswer::Refused) vb::Beep();
    if (answer != BankAnswer::Unchanged) txtAmount(box).setText("");
    modShowStatus();
}

void frmCityBankForm::cmdCommand_Click(Integer Index) {
    const Character& acting = gudtCharacters(giActiveChar);
    switch (Index) {
    case 0:
    case 1:
        // The All buttons fill in the whole carried or banked gold and then take the same path as
        // a typed amount.
        txtAmount(Index).setText(vb::CStr(Index == 0 ? acting.Gold : acting.BankGold));
        modAmountEntered(Index);
        return;
    default:
        // The button's index is cast straight to PartyBanking, so indexes 2 to 4 must keep
        // matching that enum's values.
        bankPartyOption(static_cast<PartyBanking>(Index), giActiveChar);
        modShowStatus();
        kelcharStats(SheetForce::Always, SheetSection::Gold);
        kelUpdateGuildWindow(CharDataRequest::Update);
    }
}

void frmCityBankForm::cmdExit_Click() {
    vb::Unload(*this);
    // With the bank gone, the city window has to be made current before the focus is handed on.
    kelSetCurrentForm(frmCityMain.instance());
    kelFocusCurrentForm();
}

void frmCityBankForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    // Key preview lets the form see keys before the amount boxes do; there kelCityWindowKeyDown
    // handles only the tab-page keys, so digits still reach the box.
    kelResumeNext([&] { kelCityWindowKeyDown(*this, KeyCode, Shift); });
}

}  // namespace keldar
