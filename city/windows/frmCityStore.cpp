/*
 * Runs the general store: a scrolling stock list to buy from, and three panels onto which carried
 * items are dragged to be uncursed, combined, or identified, realigned and sold. The trades
 * themselves are done by the kelStore functions; the form passes them slots, shows their Trade
 * result and redraws. Much of the state lives in the controls: a row's tag holds an item number, a
 * drop box's tag a carried slot, and the combine label the list of slots. miAlignment is 0 to 3,
 * or -1 while the player has still to choose. mbChanged decides whether the stock is written when
 * the window closes.
 */
#include "city/windows/frmCityStore.h"

#include <algorithm>

#include "characters/equipping.h"
#include "characters/game_flow.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "charwindows/character_windows.h"
#include "charwindows/objects_window.h"
#include "charwindows/popup_menu_commands.h"
#include "city/store_files.h"
#include "city/store_prices.h"
#include "city/store_trade.h"
#include "city/windows/city_windows.h"
#include "city/windows/frmCityMain.h"
#include "city/windows/store_rows.h"
#include "city/windows/store_search.h"
#include "platform/forms/colors.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

vb::DefaultForm<frmCityStoreForm> frmCityStore;

namespace {

using vb::Integer;
using vb::Single;

// Index of this window in gudtWindowSlots and the saved window places.
constexpr Integer kSlot = 11;
constexpr vb::Long kPale = 0x00E0FFFF;
constexpr vb::Long kTeal = 0x00808000;  // red 0, green 128, blue 128
constexpr int kRows = kStoreRows;
// Indexed by alignment 0 to 3. modShowSelectedCost writes a mark into the cost label and
// cmdInfo_Click searches for it there, so the four must stay distinct.
const char* const kMarks[] = {"(u)", "(g)", "(n)", "(e)"};
const char* const kDropOnly = "You may only drag and drop items on your character to the store.";

vb::ControlDesign heading(Integer i, Single left, Single top, Single width, const char* caption) {
    return vb::label("lblLabel", left, top, width, 240, caption).index(i).transparent().fore(0x00FFFFFF);
}
// Read-only, as its text is set by the drag handlers and the slot behind it is kept in the tag.
vb::ControlDesign dropBox(const char* name, Single left, Single top, Single width) {
    return vb::textBox(name, left, top, width, 285).back(kPale).readOnly();
}
vb::ControlDesign box(const char* name, Single left, Single top, Single width, const char* caption = "") {
    return vb::label(name, left, top, width, 255, caption).border();
}

// The list is designed with row 0 only; kelStoreMakeRows is given the three row arrays on load.
// picAlignments has the same rectangle as picItems, so the alignment picker covers the list.
// cmdAlign's index is the alignment itself, but cmdRealign starts at G, so its index is the
// alignment minus one.
const vb::FormDesign kDesign =
    vb::childForm("frmCityStore", "General Store", 7170, 4380)
        .helpContext(help_contexts::kStore)
        .fixedDialog()
        .noControlBox()
        .keyPreviewOn()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::image("imgBackground", 0, 0, 7170, 4380).stretched(),
            // Uncurse panel
            heading(0, 120, 60, 3000, "Uncurse Items"),
            heading(1, 120, 330, 500, "Item"),
            dropBox("txtUncurse", 660, 300, 2640),
            heading(2, 120, 660, 500, "Cost"),
            box("lblUncurse", 660, 645, 1400),
            vb::button("cmdUncurse", 2160, 630, 1140, 300, "Un&curse").disabled(),
            // Combine panel
            heading(3, 120, 1020, 3000, "Combine Items"),
            heading(4, 120, 1290, 500, "Item"),
            dropBox("txtCombine", 660, 1260, 2640),
            heading(5, 120, 1620, 500, "Items"),
            box("lblCombine", 660, 1605, 1400),
            vb::button("cmdCommand", 2160, 1590, 1140, 300, "&Combine").index(0).disabled(),
            // Identify, realign and sell panel
            heading(6, 120, 1980, 3200, "Identify, Realign && Sell Items"),
            heading(7, 120, 2250, 500, "Item"),
            dropBox("txtID", 660, 2220, 2640),
            vb::label("lblValueNum", 120, 2610, 1000, 240, "Value").transparent().fore(0x00FFFFFF),
            box("lblValue", 1140, 2595, 2160),
            heading(8, 120, 2955, 1000, "ID Cost"),
            box("lblIDCost", 1140, 2940, 1000),
            box("lblIDLevel", 2160, 2940, 1140),
            vb::button("cmdIDInfo", 120, 3300, 780, 300, "I&nfo").disabled(),
            vb::button("cmdID", 960, 3300, 780, 300, "&ID").disabled(),
            vb::button("cmdSell", 1800, 3300, 780, 300, "&Sell").disabled(),
            vb::button("cmdRealign", 120, 3660, 420, 300, "G").index(0).disabled(),
            vb::button("cmdRealign", 600, 3660, 420, 300, "N").index(1).disabled(),
            vb::button("cmdRealign", 1080, 3660, 420, 300, "E").index(2).disabled(),
            // The list
            heading(9, 3480, 60, 3000, "Buy Items"),
            heading(10, 3480, 300, 800, "Item"),
            vb::label("lblLabel", 5760, 300, 1050, 240, "U G N E")
                .index(11)
                .transparent()
                .fore(0x00FFFFFF)
                .withFont("Courier New", 8.25f, true),
            vb::pictureBox("picItems", 3480, 540, 3330, 2160).pixels(),
            vb::image("imgItem", 0, 0, 525, 525).index(0).in("picItems").stretched().border(),
            vb::label("lblItem", 560, 120, 1800, 285).index(0).in("picItems").border(),
            vb::label("lblItemInfo", 2380, 120, 880, 285)
                .index(0)
                .in("picItems")
                .border()
                .rightAligned()
                .withFont("Courier New", 8.25f, false),
            vb::vScrollBar("vsbItems", 6810, 540, 255, 2160),
            vb::pictureBox("picAlignments", 3480, 540, 3330, 2160).hidden(),
            vb::label("lblAlignCaption", 300, 500, 2700, 300, "Select Alignment").in("picAlignments").centred(),
            vb::button("cmdAlign", 420, 1000, 540, 420, "&U").index(0).in("picAlignments"),
            vb::button("cmdAlign", 1060, 1000, 540, 420, "&G").index(1).in("picAlignments"),
            vb::button("cmdAlign", 1700, 1000, 540, 420, "&N").index(2).in("picAlignments"),
            vb::button("cmdAlign", 2340, 1000, 540, 420, "&E").index(3).in("picAlignments"),
            heading(12, 3480, 2790, 600, "Item"),
            box("lblSelectedItem", 4080, 2775, 2985),
            vb::label("lblCost", 3480, 3135, 1000, 240, "Cost").transparent().fore(0x00FFFFFF),
            box("lblSelectedItemCost", 4500, 3120, 1200),
            vb::button("cmdBuy", 5760, 3105, 600, 300, "&BUY").disabled(),
            vb::button("cmdInfo", 6420, 3105, 645, 300, "IN&FO").disabled(),
            heading(13, 3480, 3510, 1500, "Search for What?"),
            vb::textBox("txtSearch", 4980, 3480, 2085, 285),
            vb::button("cmdExit", 5880, 3900, 1185, 345, "E&XIT").isCancel(),
        });

// Looks up giActiveChar at each call, so a change of acting character is followed at once. Const,
// because the trades are left to the kelStore functions.
const Character& acting() { return gudtCharacters(giActiveChar); }

// Keeps a count to one character so that the columns line up: stock of 12, 0, 3 and 1 reads "9 0 3
// 1".
std::string capped(Integer n) { return std::to_string(std::min<Integer>(n, 9)); }

void informationBox(const std::string& text, const std::string& title) { vb::MsgBox(text, vb::vbInformation, title); }
void warningBox(const std::string& text, const std::string& title) { vb::MsgBox(text, vb::vbExclamation, title); }

}  // namespace

void kelShowStoreWindow() { frmCityStore->Show(); }

void kelCloseStoreWindow() {
    // Goes through instance() and does nothing when there is no store window.
    if (frmCityStoreForm* store = frmCityStore.instance()) vb::Unload(*store);
}

// A change to a character reaches the store only while its window exists.
void kelUpdateStoreWindow(CharDataRequest request) {
    if (frmCityStoreForm* store = frmCityStore.instance()) store->UpdateCharData(kelCharDataWord(request));
}

frmCityStoreForm::frmCityStoreForm() : vb::Form(kDesign) {
    // Both events lead to the same redraw, so the list follows the thumb while it is dragged and
    // also after a click on an arrow.
    vsbItems.Change = [this] { vsbItems_Scroll(); };
    vsbItems.Scroll = [this] { vsbItems_Scroll(); };
    lblItem.Click = [this](Integer i) { lblItem_Click(i); };
    imgItem.Click = [this](Integer i) { lblItem_Click(i); };
    lblItemInfo.Click = [this](Integer i) { lblItem_Click(i); };
    // Runs on any change of the caption, even to an empty one. Code that clears the label must
    // therefore disable Buy and Info afterwards, not before.
    lblSelectedItem.Change = [this] {
        cmdBuy.setEnabled(true);
        cmdInfo.setEnabled(true);
    };
    // Storing the index is the whole answer to the picker: lblItem_Click is waiting for
    // miAlignment to leave -1.
    cmdAlign.Click = [this](Integer i) { miAlignment = i; };
    cmdBuy.Click = [this] { cmdBuy_Click(); };
    cmdInfo.Click = [this] { cmdInfo_Click(); };
    // Return is dropped at key-down; the search itself starts from KeyPress.
    txtSearch.KeyDown = [](Integer& KeyCode, Integer&) {
        if (KeyCode == vb::vbKeyReturn) KeyCode = 0;
    };
    txtSearch.KeyPress = [this](Integer& KeyAscii) { txtSearch_KeyPress(KeyAscii); };
    cmdExit.Click = [this] { cmdExit_Click(); };
    // b is captured by value and points to a member of the form, so it stays valid after the loop
    // ends.
    for (vb::TextBox* b : {&txtID, &txtUncurse, &txtCombine}) {
        kelStoreReadOnlyBox(*b);
        b->DragOver = [this, b](vb::Control& Source, Single, Single, Integer State) { modDragOver(*b, Source, State); };
    }
    txtID.DragDrop = [this](vb::Control& Source, Single, Single) { txtID_DragDrop(Source); };
    txtUncurse.DragDrop = [this](vb::Control& Source, Single, Single) { txtUncurse_DragDrop(Source); };
    txtCombine.DragDrop = [this](vb::Control& Source, Single, Single) { txtCombine_DragDrop(Source); };
    // The caption is the list of items, so Combine is enabled exactly while something is listed.
    lblCombine.Change = [this] { cmdCommand(0).setEnabled(!lblCombine.Caption().empty()); };
    cmdCommand.Click = [this](Integer i) { cmdCommand_Click(i); };
    cmdSell.Click = [this] { cmdSell_Click(); };
    cmdID.Click = [this] { cmdID_Click(); };
    cmdIDInfo.Click = [this] { cmdIDInfo_Click(); };
    cmdRealign.Click = [this](Integer i) { cmdRealign_Click(i); };
    cmdUncurse.Click = [this] { cmdUncurse_Click(); };
    picItems.Paint = [this] { kelTilePicture(frmMain->picTile(1), picItems); };
}

void frmCityStoreForm::Form_Load() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    imgBackground.setPicture(kelServerPicture(900));
    imgBackground.ZOrder(vb::vbSendToBack);
    miSelectedItem = miSelectedRow = miAlignment = 0;
    mbChanged = false;
    // The rows are made here, before scaling and fonts, so that they are treated along with the
    // rest of the form.
    modLoadItemList(0);
    kelTakeWindowPlace(*this, kSlot, true);
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    kelKeepFormOnScreen(*this);
    kelApplyFonts(*this);
    kelcharUpdatePlayTime();
    vb::Screen.setMousePointer(vb::vbDefault);
}

void frmCityStoreForm::Form_Unload(Integer&) {
    miSelectedItem = 0;
    // The store file is written only if a trade changed the stock. A failed save is reported, but
    // the window closes all the same, and the acting character is saved in either case.
    if (mbChanged && !kelSaveStoreFile("KDATA6.KEL")) informationBox("Error saving store file!", "ERROR!");
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
    kelcharSave(giActiveChar);
}

void frmCityStoreForm::Form_Activate() { kelSetCurrentForm(this); }

void frmCityStoreForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] { kelCityWindowKeyDown(*this, KeyCode, Shift); });
}

void frmCityStoreForm::cmdExit_Click() {
    vb::Unload(*this);
    kelSetCurrentForm(frmCityMain.instance());
    kelFocusCurrentForm();
}

// The tags hold slots of the character who was acting before, so they are cleared and the buttons
// that rely on them disabled. The list is redrawn because its bold rows depend on who is acting.
Integer frmCityStoreForm::UpdateCharData(const std::string&) {
    for (vb::TextBox* b : {&txtID, &txtUncurse}) b->setTag("");
    for (vb::Label* l : {&lblValue, &lblIDCost, &lblIDLevel, &lblCombine, &lblUncurse}) l->setCaption("");
    lblValueNum.setCaption("Value");
    for (vb::CommandButton* b : {&cmdIDInfo, &cmdSell, &cmdID, &cmdCommand(0), &cmdUncurse}) b->setEnabled(false);
    vsbItems_Scroll();
    // The picker shows again only while a choice is pending.
    if (miAlignment == -1) picAlignments.setVisible(true);
    return 0;
}

// With reload 0 the rows are created and the list starts at the top. Any other value rebuilds
// miList after a trade and keeps the bar where it is, so the player does not lose the place.
void frmCityStoreForm::modLoadItemList(Integer reload) {
    if (reload == 0) {
        miTop = 0;
        // Without items no rows are made and miList is left alone; the message goes into the one
        // designed row.
        if (giNumItems == 0) {
            lblItem(0).setCaption("<NO ITEMS>");
            lblItemInfo(0).setCaption("");
            return;
        }
        kelStoreMakeRows(imgItem, lblItem, lblItemInfo);
    }
    miList.clear();
    // miList holds indexes into the stock, leaving out entries with no item. The second test stops
    // at the end of the array if giNumItems is larger.
    for (Integer i = 0; i < giNumItems && i <= gudtStoreStock.UBound(); ++i)
        if (gudtStoreStock(i).TableIndex > 0) miList.push_back(i);
    const Integer count = static_cast<Integer>(miList.size());
    vsbItems.setLargeChange(4);
    vsbItems.setMin(1);
    // The bar counts from 1 and a page is four rows. Ten entries give a maximum of 7, so miTop
    // goes up to 6 and the last page holds entries 6 to 9. Three entries give 1, and the list does
    // not scroll.
    vsbItems.setMax(static_cast<Integer>(std::max(1, count - 3)));
    if (reload == 0) vsbItems.setValue(1);
    miTop = static_cast<Integer>(vsbItems.Value() - 1);
    // Called directly, since the contents may have changed while the bar's value did not.
    vsbItems_Scroll();
}

void frmCityStoreForm::vsbItems_Scroll() {
    // The rows stay as they are while the alignment picker lies over them, so the row being chosen
    // from cannot change under the player.
    if (picAlignments.Visible()) return;
    kelGuard("FRMCITYSTORE:vsbItems_Scroll", "!", [&] {
        miTop = static_cast<Integer>(std::max(0, vsbItems.Value() - 1));
        for (Integer r = 0; r < kRows && r <= lblItem.UBound(); ++r) {
            // Colours are reset first; the selected item, if it is in view, gets its own back
            // below. That way the highlight follows the item and not the row.
            lblItem(r).setForeColor(vb::QBColor(0));
            lblItemInfo(r).setForeColor(vb::QBColor(0));
            const std::size_t at = static_cast<std::size_t>(miTop + r);
            // Rows past the end of a short list are cleared, or they would still show what stood
            // there before.
            if (at >= miList.size()) {
                kelStoreClearRow(imgItem(r), lblItem(r), lblItemInfo(r));
                continue;
            }
            const Integer e = miList[at];
            const StoreEntry& s = gudtStoreStock(e);
            // The number in gudtItems, as opposed to e, the place in the stock. It goes into the
            // row's tag for lblItem_Click.
            const Integer m = s.TableIndex;
            const ItemRecord& item = gudtItems(m);
            // Level 0 items with unaligned stock show their base price in place of the four
            // counts.
            if (item.Level == 0 && s.Counts(0) >= 1) {
                lblItemInfo(r).setCaption(FormatMoney(vb::Currency(item.BasePrice), 0));
            } else {
                lblItemInfo(r).setCaption(capped(s.Counts(0)) + " " + capped(s.Counts(1)) + " " + capped(s.Counts(2)) +
                                          " " + capped(s.Counts(3)));
            }
            std::string caption = " " + item.Name;
            if (item.Charges > 0) caption += " [" + std::to_string(item.Charges) + "]";
            lblItem(r).setCaption(caption);
            lblItem(r).setTag(std::to_string(m));
            if (!gbNoGraphics) kelStoreShowRowPicture(imgItem, r, item.Picture, 999);
            // Entries in miList have a number above 0, so the starting value 0 of miSelectedItem
            // matches none of them.
            if (m == miSelectedItem) {
                modSelectRow(r);
                miHighlighted = r;
            }
            // Bold marks what the acting character can use.
            const bool usable = kelcharCanUseItem(giActiveChar, m, 0, -1);
            lblItem(r).setFontBold(usable);
            lblItemInfo(r).setFontBold(usable);
        }
    });
}

void frmCityStoreForm::modSelectRow(Integer row) {
    // Guards the old highlight only; the new row is taken as valid, which both callers have
    // checked.
    if (miHighlighted >= 0 && miHighlighted < kRows) {
        lblItem(miHighlighted).setForeColor(vb::QBColor(0));
        lblItemInfo(miHighlighted).setForeColor(vb::QBColor(0));
    }
    miHighlighted = row;
    lblItem(row).setForeColor(vb::QBColor(9));
    lblItemInfo(row).setForeColor(vb::QBColor(9));
}

void frmCityStoreForm::lblItem_Click(Integer row) {
    kelTry(
        [&] {
            if (row < 0) return;
            // A row past the end of the list holds no item: it beeps like a hidden one rather than
            // select the table's empty entry 0.
            if (row > lblItem.UBound() || !lblItem(row).Visible() || picAlignments.Visible() ||
                lblItem(row).Tag().empty()) {
                vb::Beep();
                return;
            }
            modSelectRow(row);
            // The tag's item number is used at once as an index into the stock. This relies on an
            // item's stock entry standing at its own table number, as cmdBuy_Click and
            // modShowIDSlot do too.
            miSelectedItem = vb::CInt(vb::Val(lblItem(row).Tag()));
            miSelectedRow = row;
            const StoreEntry& s = gudtStoreStock(miSelectedItem);
            // Counts the alignments in stock and leaves the last one in miAlignment. Counts of 0,
            // 0, 5, 0 give alignment 2 with no question. Counts of 0, 2, 0, 1 give two choices, so
            // the player picks between G and E.
            int enabled = 0;
            for (Integer j = 0; j <= 3; ++j) {
                cmdAlign(j).setVisible(true);
                cmdAlign(j).setEnabled(s.Counts(j) >= 1);
                if (s.Counts(j) >= 1) {
                    miAlignment = j;
                    ++enabled;
                }
            }
            if (enabled >= 2) {
                // -1 marks the choice as open until a cmdAlign button overwrites it. If the wait
                // returns false, the click ends before the labels are written.
                miAlignment = -1;
                if (!kelStoreWaitForChoice(*this, picAlignments, miAlignment, {&cmdExit, &cmdBuy, &cmdInfo, &vsbItems}))
                    return;
            }
            lblSelectedItem.setCaption(lblItem(row).Caption());
            lblSelectedItem.setTag(lblItem(row).Tag());
            cmdBuy.setEnabled(true);
            cmdInfo.setEnabled(true);
            // Comes last because it may disable Buy again when nothing is left at this alignment.
            modShowSelectedCost();
        },
        [](const vb::Error& e) { kelStoreRowClickError(e, "FRMCTYS:lblItem_Click!"); });
}

void frmCityStoreForm::modShowSelectedCost() {
    // Needs miAlignment from 0 to 3, so it must not be called while a choice is open.
    const Integer n = gudtStoreStock(miSelectedItem).Counts(miAlignment);
    if (n == 0) {
        // Nothing left at this alignment: nothing to buy.
        cmdBuy.setEnabled(false);
        return;
    }
    // Three good ones read "3(g) Cost". A missing price is shown as 0.
    lblCost.setCaption(capped(n) + kMarks[miAlignment] + " Cost");
    const std::optional<vb::Long> price = kelStoreItemCost(miAlignment, miSelectedItem);
    lblSelectedItemCost.setCaption(" " + FormatMoney(vb::Currency(price.value_or(0)), 0));
}

void frmCityStoreForm::cmdBuy_Click() {
    const Integer item = vb::CInt(vb::Val(lblSelectedItem.Tag()));
    // An empty tag gives 0, and -1 means the alignment is still to be chosen; neither can be
    // bought.
    if (item <= 0 || miAlignment < 0) return;
    Integer slot = 0;
    // slot is filled in by the purchase and says where the item went. Refusals return here, before
    // the stock is marked as changed.
    const Trade t = kelStoreBuyItem(item, miAlignment, slot);
    if (t == Trade::NoRoom) return informationBox("No free slots!", "BUY ITEM");
    if (t == Trade::NotEnoughGold) return informationBox("Not enough gold!", "BUY ITEM");
    if (t != Trade::Done) return;
    mbChanged = true;
    modLoadItemList(1);
    // With more in stock the selection stays, so the player can buy again, and the count and price
    // are shown anew. Otherwise the selection is emptied.
    if (gudtStoreStock(item).TableIndex > 0 && gudtStoreStock(item).Counts(miAlignment) > 0) {
        modShowSelectedCost();
    } else {
        lblSelectedItem.setCaption("");
        lblSelectedItem.setTag("");
        lblCost.setCaption("Cost");
        lblSelectedItemCost.setCaption("");
        // Must follow the clearing of the caption above, whose Change handler enables both
        // buttons.
        cmdBuy.setEnabled(false);
        cmdInfo.setEnabled(false);
    }
    kelcharShowItem(giActiveChar, 0, slot);
    // Slots count from 0 in the code and from 1 for the player.
    kelAddMessage("Slot #" + std::to_string(slot + 1) + " now contains your " + gudtItems(item).Name + ".");
    kelShowFreeSlots();
}

void frmCityStoreForm::cmdInfo_Click() {
    Integer alignment = -1;
    // Reads the alignment back from the mark in the cost label, so it matches what is on screen.
    // The bare caption "Cost" has no mark and leaves -1, which ends the call.
    for (Integer a = 0; a <= 3 && alignment < 0; ++a)
        if (lblCost.Caption().find(kMarks[a]) != std::string::npos) alignment = a;
    const Integer item = vb::CInt(vb::Val(lblSelectedItem.Tag()));
    if (alignment < 0 || item == 0) return;
    kelcharSetInfo(1, item, alignment, 0, 0, 0);
    // The page comes in front of the store, as for an own item's Info.
    kelFocusInformationTab();
}

void frmCityStoreForm::txtSearch_KeyPress(Integer& KeyAscii) {
    if (KeyAscii != vb::vbKeyReturn) return;
    KeyAscii = 0;
    std::vector<std::string> names;
    // Built in the order of miList, so a position in names is also a position in the list the bar
    // scrolls.
    for (Integer e : miList) names.push_back(gudtItems(gudtStoreStock(e).TableIndex).Name);
    kelStoreSearch(txtSearch, vsbItems, names, "Item Not Found!", "Item is ambiguous!");
}

// Turns the dragged control into a carried slot: an item label's index is the slot itself, while a
// class item has to be looked up. -1 means the drag did not come from the character's items.
Integer frmCityStoreForm::modDraggedSlot(vb::Control& source) {
    if (source.Tag() == "CLASSITEM") return kelGetItemFromClass(source.Index());
    if (source.Tag() == "ITEM") return source.Index();
    return -1;
}

// What the objects window's label of a carried slot reads. The drag may come from the item's
// picture, which has no caption of its own.
static std::string modObjectsItemCaption(Integer slot) {
    if (vb::Form* objects = kelObjectsWindow())
        if (vb::Control* label = objects->findControl("lblItem", slot)) return label->Caption();
    // Empty when the objects window is closed or has no such label; callers then build the name
    // from the item.
    return "";
}

// Previews a drop: entering colours the box and shows the item's name, leaving undoes it. Drags of
// anything but the character's items are ignored.
void frmCityStoreForm::modDragOver(vb::TextBox& box, vb::Control& source, Integer state) {
    const Integer slot = modDraggedSlot(source);
    if (slot < 0 && source.Tag() != "CLASSITEM") return;
    if (state == vb::vbEnter) {
        box.setBackColor(kTeal);
        if (slot < 1) return;
        const CharItem& s = acting().Items(slot);
        const std::string caption = &box == &txtID ? modObjectsItemCaption(slot) : "";
        box.setText(!caption.empty() ? caption : kelItemName(s.Item, s.IDLevel, s.Alignment, s.Charges));
    } else if (state == vb::vbLeave) {
        box.setBackColor(kPale);
        // The identify box keeps its text, as it may belong to an item already dropped there.
        if (&box != &txtID) box.setText("");
    }
}

// Empties all three drop boxes, not just the one for selling. Clearing lblCombine also disables
// Combine through its Change handler.
void frmCityStoreForm::modClearSellPanel() {
    for (vb::TextBox* b : {&txtID, &txtUncurse, &txtCombine}) {
        b->setTag("");
        b->setText("");
        b->setBackColor(kPale);
    }
    for (vb::Label* l : {&lblCombine, &lblUncurse, &lblValue, &lblIDCost, &lblIDLevel}) l->setCaption("");
    lblValueNum.setCaption("Value");
    for (vb::CommandButton* b : {&cmdIDInfo, &cmdSell, &cmdID}) b->setEnabled(false);
}

void frmCityStoreForm::txtID_DragDrop(vb::Control& Source) {
    kelResumeNext([&] { SetFocus(); });
    if (Source.Tag() != "ITEM" && Source.Tag() != "CLASSITEM") return kelAddMessage(kDropOnly);
    const Integer slot = modDraggedSlot(Source);
    // Passes the label the player dragged, so the box reads the same as the objects window.
    modShowIDSlot(slot, slot > 0 ? modObjectsItemCaption(slot) : "");
}

void frmCityStoreForm::modShowIDSlot(Integer slot, const std::string& caption) {
    txtID.setTag(std::to_string(slot));
    // Off before any early return, so that an empty slot or a refused item leaves no realign
    // button enabled.
    for (Integer i = 0; i <= 2; ++i) cmdRealign(i).setEnabled(false);
    // Slot 0 or below clears the panel; cmdSell_Click passes 0 on purpose after selling a whole
    // item.
    if (slot < 1) {
        txtID.setTag("");
        txtID.setText("");
        for (vb::CommandButton* b : {&cmdID, &cmdIDInfo, &cmdSell}) b->setEnabled(false);
        for (vb::Label* l : {&lblValue, &lblIDCost, &lblIDLevel}) l->setCaption("");
        return;
    }
    if (kelStoreCheckSellable(slot) == Trade::GuildIssued) {
        kelAddMessage("Cannot sell Guild-Issued Items!");
        return modClearSellPanel();
    }
    const CharItem& s = acting().Items(slot);
    const ItemRecord& item = gudtItems(s.Item);
    std::string value = FormatMoney(vb::Currency(kelStoreSellValue(giActiveChar, slot)), 0);
    // An identified stack larger than the item's standard charges is sold in parts. With 50
    // carried and 10 standard the value is followed by "(50->40)".
    if (s.IDLevel < 1 && kelIsStackableItem(s.Item) && s.Charges > item.Charges)
        value += " (" + std::to_string(s.Charges) + "->" + std::to_string(s.Charges - item.Charges) + ")";
    lblValue.setCaption(value);
    txtID.setText(!caption.empty() ? caption : kelItemName(s.Item, s.IDLevel, s.Alignment, s.Charges));
    cmdIDInfo.setEnabled(true);
    cmdSell.setEnabled(true);
    // An IDLevel below 1 means there is nothing left to identify: the true alignment can be shown,
    // with the store's stock of it, and realigning is offered. Above that the alignment stays a
    // question mark and ID has a price.
    if (s.IDLevel < 1) {
        for (Integer i = 0; i <= 2; ++i)
            cmdRealign(i).setEnabled(kelStoreRealignOffered(slot, static_cast<Integer>(i + 1)));
        lblValueNum.setCaption(std::string(kMarks[s.Alignment]) +
                               std::to_string(gudtStoreStock(s.Item).Counts(s.Alignment)) + " Value");
        cmdID.setEnabled(false);
        lblIDCost.setCaption("");
    } else {
        cmdID.setEnabled(true);
        lblIDCost.setCaption(FormatMoney(vb::Currency(kelStoreIDCost(giActiveChar, slot)), 0));
        lblValueNum.setCaption("? Value");
    }
    lblIDLevel.setCaption(kelIDLevelName(s.IDLevel));
}

void frmCityStoreForm::cmdSell_Click() {
    if (!cmdSell.Enabled()) return;
    const Integer slot = kelcharParseSlot(txtID.Tag());
    if (slot >= 0) {
        const CharItem& s = acting().Items(slot);
        bool oneUnit = false;
        // oneUnit is set by the sale and tells whether part of a stack is still in the slot. Both
        // refusals return before the stock is marked as changed.
        const Trade t = kelStoreSellItem(slot, oneUnit);
        if (t == Trade::GuildRefuses)
            return kelAddMessage("We have been instructed by the guilds not to take these types of items...");
        if (t == Trade::Refused) return informationBox("Item is Equipped and Cursed!", "SELL ITEM");
        kelcharShowItem(giActiveChar, 0, slot);
        kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
        if (oneUnit) txtID.setText(kelItemName(s.Item, s.IDLevel, s.Alignment, s.Charges));
        else modClearSellPanel();
        // After a partial sale the panel shows the rest of the stack, ready to sell again. Slot 0
        // empties it and disables its buttons.
        modShowIDSlot(oneUnit ? slot : Integer{0}, "");
    }
    mbChanged = true;
    // The sale can change the stock shown in the list, so it is rebuilt at the same scroll
    // position.
    modLoadItemList(1);
}

void frmCityStoreForm::cmdID_Click() {
    if (!cmdID.Enabled()) return;
    const Integer slot = kelcharParseSlot(txtID.Tag());
    if (slot <= 0) return;
    if (kelStoreIdentifyItem(slot) == Trade::NotEnoughGold) return warningBox("Not enough gold!", "Identify Item");
    kelcharShowItem(giActiveChar, 0, slot);
    kelUpdateClassInfoPage(giCurrentChar);
    // No caption is passed, so the name is built from the item's new identification level and not
    // from the objects window's label.
    modShowIDSlot(slot, "");
}

void frmCityStoreForm::cmdIDInfo_Click() {
    const Integer slot = kelcharParseSlot(txtID.Tag());
    if (slot < 0) return;
    const CharItem& s = acting().Items(slot);
    // Passes the item's own identification level, where the Info of a stock item passes 0.
    kelcharSetInfo(1, s.Item, s.Alignment, s.IDLevel, 0, 0);
    kelFocusInformationTab();
}

void frmCityStoreForm::cmdRealign_Click(Integer Index) {
    const Integer slot = kelcharParseSlot(txtID.Tag());
    if (slot < 1) return;
    // Checked before the price is quoted, so the player is not asked to pay for an item that must
    // first be taken off.
    if (kelStoreCheckRealign(slot) == Trade::Equipped) return informationBox("Cannot realign Equipped item!", "SORRY!");
    const CharItem& s = acting().Items(slot);
    // Buttons G, N and E have indexes 0 to 2 and stand for alignments 1 to 3.
    const Integer target = static_cast<Integer>(Index + 1);
    const vb::Long cost = kelStoreRealignCost(s.Item, s.Alignment, target);
    if (vb::MsgBox("Cost to realign is " + FormatMoney(vb::Currency(cost), 0) + ".\rDo you wish to pay?",
                   vb::vbQuestion | vb::vbYesNo, "REALIGN ITEM") != vb::vbYes)
        return;
    // Gold is checked here, after the player has agreed, so a yes can still end in a refusal.
    if (kelStoreRealignItem(slot, target) == Trade::NotEnoughGold) return informationBox("Not enough gold!", "SORRY!");
    kelcharShowItem(giActiveChar, 0, slot);
    modShowIDSlot(slot, "");
}

void frmCityStoreForm::txtUncurse_DragDrop(vb::Control& Source) {
    kelResumeNext([&] { SetFocus(); });
    if (Source.Tag() != "ITEM" && Source.Tag() != "CLASSITEM") return kelAddMessage(kDropOnly);
    const Integer slot = modDraggedSlot(Source);
    txtUncurse.setTag(std::to_string(slot));
    if (slot <= 0) {
        txtUncurse.setText("");
        lblUncurse.setCaption("");
        cmdUncurse.setEnabled(false);
        return;
    }
    // The price depends on the item alone. Whether it is cursed and equipped is found out when the
    // button is pressed.
    lblUncurse.setCaption(FormatMoney(vb::Currency(kelStoreUncurseCost(acting().Items(slot).Item)), 0));
    cmdUncurse.setEnabled(true);
}

void frmCityStoreForm::cmdUncurse_Click() {
    const Integer slot = kelcharParseSlot(txtUncurse.Tag());
    if (slot < 0) return;
    // Each refusal returns with the box still filled, so the player can deal with the cause and
    // press the button again.
    const Trade t = kelStoreUncurseItem(slot);
    if (t == Trade::NotCursed) return kelAddMessage("Item is not cursed and equipped!");
    if (t == Trade::NotEquipped) {
        vb::Beep();
        return kelAddMessage("Item isn't equipped!");
    }
    if (t == Trade::NotEnoughGold) return warningBox("Not Enough Gold!", "Uncurse Item");
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    kelcharShowItem(giActiveChar, 0, slot);
    kelAddMessage("Item has been separated from you.");
    txtUncurse.setTag("");
    txtUncurse.setText("");
    lblUncurse.setCaption("");
    cmdUncurse.setEnabled(false);
    txtUncurse.setBackColor(kPale);
}

void frmCityStoreForm::txtCombine_DragDrop(vb::Control& Source) {
    kelResumeNext([&] { SetFocus(); });
    if (Source.Tag() != "ITEM" && Source.Tag() != "CLASSITEM") return kelAddMessage(kDropOnly);
    const Integer slot = modDraggedSlot(Source);
    txtCombine.setTag(std::to_string(slot));
    // Slots of 0 or below are not added to the list.
    if (slot <= 0) return;
    const std::string list = lblCombine.Caption();
    // Adds the slot as the player counts it: dropping slots 4 and then 7 makes "5,8". A slot
    // dropped twice is listed twice.
    lblCombine.setCaption(list + (list.empty() ? "" : ",") + std::to_string(slot + 1));
}

void frmCityStoreForm::cmdCommand_Click(Integer Index) {
    if (Index != 0) return;
    std::vector<Integer> listed;
    const std::string list = lblCombine.Caption();
    // Splits the list at its commas and takes 1 off each number. For "5,8" the first pass stores 4
    // and moves to position 2; the second finds no comma, stores 7 and moves to 4, past the length
    // of 3, which ends the loop.
    for (std::size_t from = 0; !list.empty() && from <= list.size();) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        listed.push_back(static_cast<Integer>(vb::CInt(vb::Val(list.substr(from, comma - from))) - 1));
        from = comma + 1;
    }
    // An empty text means the items were combined. The list is cleared either way, so after a
    // refusal the items must be dropped again.
    const std::string refusal = kelStoreCombineItems(listed);
    if (!refusal.empty()) warningBox(refusal, "SORRY!");
    lblCombine.setCaption("");
    txtCombine.setText("");
    txtCombine.setBackColor(kPale);
    cmdCommand(0).setEnabled(false);
}

}  // namespace keldar
