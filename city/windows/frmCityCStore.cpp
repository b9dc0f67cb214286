/*
 * Runs the companion store: clicks and drags become calls to the kelCStore trade functions, and
 * their Trade results become message boxes or a redrawn window. Stocked creatures go from
 * gudtCStoreStock into miList, from there into the visible rows, and a row's Tag carries the
 * monster index back when it is clicked. Buying works from the pair of selected monster and
 * miAlignment, so a row must be picked first. The bind and identify panels work on slots 0 to 3 of
 * the acting character, remembered in the drop boxes between the drop and the button click. Trades
 * that set mbChanged have the stock file written when the window unloads.
 */
#include "city/windows/frmCityCStore.h"

#include <algorithm>

#include "characters/companions.h"
#include "characters/game_flow.h"
#include "characters/game_state.h"
#include "characters/identification.h"
#include "charwindows/character_windows.h"
#include "charwindows/information_pages.h"
#include "charwindows/objects_window.h"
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

vb::DefaultForm<frmCityCStoreForm> frmCityCStore;

namespace {

using vb::Integer;
using vb::Single;

// Loading, position saving and leaving all have to name the same window slot, or the place is
// stored under one slot and released under another.
constexpr Integer kSlot = 5;
// Colours hold red in the lowest byte, so this is red 255, green 255, blue 224: a light yellow
// that marks an idle drop box. kTeal (green 128, blue 128) marks a box with a companion dragged
// over it.
constexpr vb::Long kPale = 0x00E0FFFF;
constexpr vb::Long kTeal = 0x00808000;
constexpr vb::Long kBlue = 0x00FF0000;  // red 0, green 0, blue 255
constexpr int kRows = kStoreRows;
// Indexed by alignment, 0 to 2, in the same order as Counts, cmdAlign and cmdRealign. An alignment
// of -1, a choice still pending, must never reach this array.
const char* const kMarks[] = {"(g)", "(n)", "(e)"};
const char* const kDropOnly = "You may only drag and drop companions to the companion store.";

vb::ControlDesign heading(Integer i, Single left, Single top, Single width, const char* caption) {
    return vb::label("lblLabel", left, top, width, 240, caption).index(i).transparent().fore(0x00FFFFFF);
}
vb::ControlDesign dropBox(const char* name, Single left, Single top, Single width) {
    return vb::textBox(name, left, top, width, 285).back(kPale).fore(0x00FFFFFF).readOnly();
}
vb::ControlDesign box(const char* name, Single left, Single top, Single width) {
    return vb::label(name, left, top, width, 255).border();
}

// picAlignments covers exactly the same rectangle as picCompanions and starts hidden, so showing
// it lays the alignment choice over the rows. Only row 0 of the creature list is designed here;
// kelStoreMakeRows builds on it at load. The "G N E" heading and lblCompInfo share a fixed-width
// font so that the three digits line up under their letters.
const vb::FormDesign kDesign =
    vb::childForm("frmCityCStore", "Confinement & Holding", 6480, 4050)
        .helpContext(help_contexts::kConfinementStore)
        .fixedDialog()
        .noControlBox()
        .keyPreviewOn()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::timer("tmrSound", 100),
            vb::image("imgBackground", 0, 0, 6480, 4050).stretched(),
            heading(0, 120, 60, 2900, "Bind Companions"),
            heading(1, 120, 330, 600, "Comp."),
            dropBox("txtBind", 720, 300, 2300),
            heading(2, 120, 660, 600, "Cost"),
            box("lblBindCost", 720, 645, 1300),
            vb::button("cmdBind", 2100, 630, 920, 300, "&Bind").disabled(),
            heading(3, 120, 1140, 2900, "Identify, Realign && Sell Companions"),
            heading(4, 120, 1410, 600, "Comp."),
            dropBox("txtID", 720, 1380, 2300),
            vb::label("lblValueNum", 120, 1770, 1100, 240, "Value").transparent().fore(0x00FFFFFF),
            box("lblValue", 1240, 1755, 1780),
            heading(5, 120, 2115, 1100, "ID Cost"),
            box("lblIDCost", 1240, 2100, 800),
            box("lblIDLevel", 120, 2445, 2900),
            vb::button("cmdIDInfo", 120, 2820, 700, 300, "I&nfo").disabled(),
            vb::button("cmdID", 880, 2820, 700, 300, "&ID").disabled(),
            vb::button("cmdSell", 1640, 2820, 700, 300, "&Sell").disabled(),
            vb::button("cmdRealign", 120, 3180, 420, 300, "G").index(0).disabled(),
            vb::button("cmdRealign", 600, 3180, 420, 300, "N").index(1).disabled(),
            vb::button("cmdRealign", 1080, 3180, 420, 300, "E").index(2).disabled(),
            heading(6, 3180, 60, 2900, "Buy Companions"),
            heading(7, 3180, 300, 1000, "Creature"),
            vb::label("lblLabel", 5280, 300, 700, 240, "G N E")
                .index(8)
                .transparent()
                .fore(0x00FFFFFF)
                .withFont("Courier New", 8.25f, true),
            vb::pictureBox("picCompanions", 3180, 540, 2940, 2160).pixels(),
            vb::image("imgCompanion", 0, 0, 525, 525).index(0).in("picCompanions").stretched().border(),
            vb::label("lblComp", 560, 120, 1600, 285).index(0).in("picCompanions"),
            vb::label("lblCompInfo", 2180, 120, 700, 285)
                .index(0)
                .in("picCompanions")
                .withFont("Courier New", 8.25f, false),
            vb::vScrollBar("vsbComps", 6120, 540, 255, 2160),
            vb::pictureBox("picAlignments", 3180, 540, 2940, 2160).hidden(),
            vb::label("lblAlignCaption", 200, 500, 2500, 300, "Select Alignment").in("picAlignments").centred(),
            vb::button("cmdAlign", 450, 1000, 540, 420, "&G").index(0).in("picAlignments"),
            vb::button("cmdAlign", 1200, 1000, 540, 420, "&N").index(1).in("picAlignments"),
            vb::button("cmdAlign", 1950, 1000, 540, 420, "&E").index(2).in("picAlignments"),
            heading(9, 3180, 2790, 1000, "Companion"),
            box("lblSelectedComp", 4200, 2775, 2175),
            vb::label("lblCost", 3180, 3135, 1000, 240, "Cost").transparent().fore(0x00FFFFFF),
            box("lblSelectedCompCost", 4200, 3120, 900),
            vb::button("cmdBuy", 5160, 3105, 580, 300, "&BUY").disabled(),
            vb::button("cmdInfo", 5790, 3105, 585, 300, "IN&FO").disabled(),
            heading(10, 3180, 3480, 1500, "Search for What?"),
            vb::textBox("txtSearch", 4680, 3450, 1695, 285),
            vb::button("cmdExit", 120, 3600, 1000, 345, "E&xit").isCancel(),
        });

// Returns a reference, so changes go into the character's own record. The active character is
// looked up at each call, so a result should not be kept across a change of giActiveChar.
Character& acting() { return gudtCharacters(giActiveChar); }
// Keeps a stock count to one digit so the columns stay aligned: 3 gives "3", 12 gives "9". The
// true count is untouched.
std::string capped(Integer n) { return std::to_string(std::min<Integer>(n, 9)); }
void warningBox(const std::string& text, const std::string& title) { vb::MsgBox(text, vb::vbExclamation, title); }

// The text counts from 1 while slots count from 0: slot 2 gives "3. " and the name.
// modCompSlotFromText turns the leading number back into a slot, so the number has to stay first.
std::string companionCaption(Integer slot) {
    return std::to_string(slot + 1) + ". " + kelcharCompanionName(giActiveChar, slot);
}

}  // namespace

void kelShowCompanionStoreWindow() { frmCityCStore->Show(); }

// instance() is null while no store window exists, so closing or updating does nothing then
// instead of opening one.
void kelCloseCompanionStoreWindow() {
    if (frmCityCStoreForm* store = frmCityCStore.instance()) vb::Unload(*store);
}

void kelUpdateCompanionStoreWindow(CharDataRequest request) {
    if (frmCityCStoreForm* store = frmCityCStore.instance()) store->UpdateCharData(kelCharDataWord(request));
}

// Connects the design's controls to their handlers. The scroll bar sends Change when its value
// settles and Scroll while the thumb is dragged; both redraw the rows, so the list follows the
// thumb. Picture, name and counts of a row share one click handler, as the user sees them as one
// item.
frmCityCStoreForm::frmCityCStoreForm() : vb::Form(kDesign) {
    tmrSound.Tick = [this] { tmrSound_Timer(); };
    vsbComps.Change = [this] { vsbComps_Scroll(); };
    vsbComps.Scroll = [this] { vsbComps_Scroll(); };
    lblComp.Click = [this](Integer i) { lblComp_Click(i); };
    imgCompanion.Click = [this](Integer i) { lblComp_Click(i); };
    lblCompInfo.Click = [this](Integer i) { lblComp_Click(i); };
    // This assignment is what ends the wait in lblComp_Click, which holds miAlignment at -1 until
    // a button is pressed.
    cmdAlign.Click = [this](Integer i) { miAlignment = i; };
    cmdBuy.Click = [this] { cmdBuy_Click(); };
    cmdInfo.Click = [this] { cmdInfo_Click(); };
    txtSearch.KeyDown = [](Integer& KeyCode, Integer&) {
        if (KeyCode == vb::vbKeyReturn) KeyCode = 0;
    };
    // Return starts the search and is then swallowed so the text box does not handle it as well.
    // The names are collected in miList order, so a name's position matches its position in the
    // scrolling list.
    txtSearch.KeyPress = [this](Integer& KeyAscii) {
        if (KeyAscii != vb::vbKeyReturn) return;
        KeyAscii = 0;
        std::vector<std::string> names;
        for (Integer m : miList) names.push_back(gudtMonsters(m).Name);
        kelStoreSearch(txtSearch, vsbComps, names, "Companion Not Found!", "Name is ambiguous!");
    };
    cmdExit.Click = [this] { cmdExit_Click(); };
    // Each handler copies the pointer b, not a reference to the loop variable, which is gone by
    // the time a drag happens. The boxes are members of the form, so the pointers last as long as
    // the handlers. A source without the "COMP" tag gets no highlight here and is refused with a
    // message on dropping.
    for (vb::TextBox* b : {&txtBind, &txtID}) {
        kelStoreReadOnlyBox(*b);
        b->DragOver = [b](vb::Control& Source, Single, Single, Integer State) {
            if (Source.Tag() != "COMP") return;
            if (State == vb::vbEnter) {
                b->setBackColor(kTeal);
                b->setText(companionCaption(Source.Index()));
            } else if (State == vb::vbLeave) {
                b->setBackColor(kPale);
                b->setText("");
            }
        };
    }
    txtBind.DragDrop = [this](vb::Control& Source, Single, Single) { txtBind_DragDrop(Source); };
    txtID.DragDrop = [this](vb::Control& Source, Single, Single) { txtID_DragDrop(Source); };
    cmdBind.Click = [this] { cmdBind_Click(); };
    cmdID.Click = [this] { cmdID_Click(); };
    cmdIDInfo.Click = [this] { cmdIDInfo_Click(); };
    cmdRealign.Click = [this](Integer i) { cmdRealign_Click(i); };
    cmdSell.Click = [this] { cmdSell_Click(); };
    picCompanions.Paint = [this] { kelTilePicture(frmMain->picTile(1), picCompanions); };
}

// The rows are made by modLoadCompList before kelScaleForm and kelApplyFonts run, so they already
// exist when the form is sized and given its fonts. Moving the load below those calls would leave
// the new rows out.
void frmCityCStoreForm::Form_Load() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    imgBackground.setPicture(kelServerPicture(901));
    imgBackground.ZOrder(vb::vbSendToBack);
    miSelected = 0;
    miAlignment = 0;
    mbChanged = false;
    modLoadCompList(0);
    kelTakeWindowPlace(*this, kSlot, true);
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    kelKeepFormOnScreen(*this);
    kelApplyFonts(*this);
    kelcharUpdatePlayTime();
    vb::Screen.setMousePointer(vb::vbDefault);
}

// The stock file is written only after a change, and a failed write is reported without keeping
// the window open. The position is saved before the slot is given up. The character is saved in
// either case, since binding or identifying changes it without setting mbChanged.
void frmCityCStoreForm::Form_Unload(Integer&) {
    miSelected = 0;
    if (mbChanged && !kelSaveStoreFile("KDATA15.KEL"))
        vb::MsgBox("Error saving companion store file!", vb::vbInformation, "ERROR!");
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
    kelcharSave(giActiveChar);
}

void frmCityCStoreForm::Form_Activate() { kelSetCurrentForm(this); }

void frmCityCStoreForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) { kelCityWindowKeyDown(*this, KeyCode, Shift); }

// Nothing of this form is used after Unload; the remaining calls concern the city window, which
// becomes the current form before the focus is moved.
void frmCityCStoreForm::cmdExit_Click() {
    vb::Unload(*this);
    kelSetCurrentForm(frmCityMain.instance());
    kelFocusCurrentForm();
}

void frmCityCStoreForm::tmrSound_Timer() { kelCStoreAmbientNoise(); }

// Empties both panels, whatever the request, because their prices and slots may belong to another
// character or an older state. With the identify box empty, modCompSlotFromText yields -1, so the
// identify, realign and sell handlers find no companion until the next drop.
Integer frmCityCStoreForm::UpdateCharData(const std::string&) {
    txtID.setText("");
    txtBind.setText("");
    for (vb::Label* l : {&lblValue, &lblIDCost, &lblIDLevel, &lblBindCost}) l->setCaption("");
    lblValueNum.setCaption("Value");
    for (vb::CommandButton* b : {&cmdIDInfo, &cmdSell, &cmdID, &cmdBind}) b->setEnabled(false);
    vsbComps_Scroll();
    // The picker shows again only while a choice is pending.
    if (miAlignment == -1) picAlignments.setVisible(true);
    return 0;
}

// Rebuilds miList from the stock. A reload of 0 also makes the row controls and scrolls to the
// top; any other value, used after buying and selling, keeps the existing rows and leaves the
// scroll value to the bar.
void frmCityCStoreForm::modLoadCompList(Integer reload) {
    miList.clear();
    // Both limits are needed, as the monster count and the stock table's upper bound are separate.
    // miList keeps the monster index, which serves for gudtCStoreStock and gudtMonsters alike.
    for (Integer i = 0; i < giNumMonsters && i <= gudtCStoreStock.UBound(); ++i)
        if (gudtCStoreStock(i).TableIndex > 0) miList.push_back(i);
    if (reload == 0) { kelStoreMakeRows(imgCompanion, lblComp, lblCompInfo); }
    const Integer count = static_cast<Integer>(miList.size());
    vsbComps.setLargeChange(4);
    vsbComps.setMin(1);
    // The bar counts from 1 and its last value still fills four rows: 10 creatures give a maximum
    // of 7, which shows list positions 6 to 9. With four or fewer the maximum is 1 and the bar is
    // disabled.
    vsbComps.setMax(static_cast<Integer>(std::max(1, count - 3)));
    vsbComps.setEnabled(count > 4);
    if (reload == 0) vsbComps.setValue(1);
    vsbComps_Scroll();
    // This has to follow the redraw above, which clears every row that has no creature and would
    // wipe the notice out.
    if (miList.empty()) {
        lblComp(0).setCaption("NO COMPANIONS!");
        lblCompInfo(0).setCaption("");
    }
}

// Redraws the visible rows from miList, starting at the bar's value less one. While the alignment
// choice is showing it leaves the rows alone. The highlight belongs to the monster, not the row:
// all rows are blackened first, then the one holding miSelected is coloured again. A creature
// picked in row 2 is blue in row 1 after scrolling down by one, and no row is blue once it has
// left the view.
void frmCityCStoreForm::vsbComps_Scroll() {
    if (picAlignments.Visible()) return;
    kelGuard("FRMCITYC:vsbComps_Scroll", "!", [&] {
        miTop = static_cast<Integer>(std::max(0, vsbComps.Value() - 1));
        for (Integer r = 0; r < kRows && r <= lblComp.UBound(); ++r) {
            lblComp(r).setForeColor(vb::vbBlack);
            lblCompInfo(r).setForeColor(vb::vbBlack);
            const std::size_t at = static_cast<std::size_t>(miTop + r);
            if (at >= miList.size()) {
                kelStoreClearRow(imgCompanion(r), lblComp(r), lblCompInfo(r));
                continue;
            }
            const Integer m = miList[at];
            const StoreEntry& s = gudtCStoreStock(m);
            const MonsterRecord& monster = gudtMonsters(m);
            lblCompInfo(r).setCaption(monster.PowerLevel > 0
                                          ? capped(s.Counts(0)) + " " + capped(s.Counts(1)) + " " + capped(s.Counts(2))
                                          : "PRICE");
            lblComp(r).setCaption(" " + monster.Name);
            // The Tag is how lblComp_Click learns which monster a row shows; the row number alone
            // changes meaning with each scroll.
            lblComp(r).setTag(std::to_string(m));
            if (!gbNoGraphics) kelStoreShowRowPicture(imgCompanion, r, monster.Picture, 499);
            if (m == miSelected) modSelectRow(r);
        }
    });
}

// Moves the blue colour from the old row to the new one without touching miSelected. The range
// check covers the starting value -1, when no row has been coloured yet.
void frmCityCStoreForm::modSelectRow(Integer row) {
    if (miHighlighted >= 0 && miHighlighted < kRows) {
        lblComp(miHighlighted).setForeColor(vb::vbBlack);
        lblCompInfo(miHighlighted).setForeColor(vb::vbBlack);
    }
    miHighlighted = row;
    lblComp(row).setForeColor(kBlue);
    lblCompInfo(row).setForeColor(kBlue);
}

// Settles which creature and which alignment are to be bought, then fills the purchase fields.
// Clicks on an empty row, or while the alignment choice is open, only beep.
void frmCityCStoreForm::lblComp_Click(Integer row) {
    kelTry(
        [&] {
            if (row < 0 || row > lblComp.UBound() || !lblComp(row).Visible() || picAlignments.Visible() ||
                lblComp(row).Tag().empty()) {
                vb::Beep();
                return;
            }
            modSelectRow(row);
            miSelected = vb::CInt(vb::Val(lblComp(row).Tag()));
            const StoreEntry& s = gudtCStoreStock(miSelected);
            // Counts the alignments in stock and remembers the last one found. Counts of 0, 4, 0
            // give one, so miAlignment is 1 and no question is asked. Counts of 3, 0, 1 give two,
            // so the 2 just stored is replaced by -1 and the user has to choose.
            int enabled = 0;
            for (Integer j = 0; j <= 2; ++j) {
                cmdAlign(j).setVisible(true);
                cmdAlign(j).setEnabled(s.Counts(j) >= 1);
                if (s.Counts(j) >= 1) {
                    miAlignment = j;
                    ++enabled;
                }
            }
            if (enabled >= 2) {
                miAlignment = -1;
                if (!kelStoreWaitForChoice(*this, picAlignments, miAlignment, {&cmdExit, &cmdBuy, &cmdInfo, &vsbComps}))
                    return;
                // The bar was among the controls handed to the wait, so its state is worked out
                // again here: it may only be usable with more than four creatures.
                vsbComps.setEnabled(miList.size() > 4);
            }
            if (miAlignment < 0) return;
            lblSelectedComp.setCaption(lblComp(row).Caption());
            lblSelectedComp.setTag(lblComp(row).Tag());
            cmdBuy.setEnabled(true);
            cmdInfo.setEnabled(true);
            modShowSelectedCost();
        },
        [](const vb::Error& e) { kelStoreRowClickError(e, "FRMCITYC:lblComp_Click!"); });
}

// Expects miAlignment to be 0 to 2, which both callers check first. Three creatures of alignment 1
// give "3(n) Cost". A creature without a cost is shown with a price of 0.
void frmCityCStoreForm::modShowSelectedCost() {
    const Integer n = gudtCStoreStock(miSelected).Counts(miAlignment);
    if (n == 0) {
        cmdBuy.setEnabled(false);  // nothing to buy at this alignment
        return;
    }
    lblCost.setCaption(capped(n) + kMarks[miAlignment] + " Cost");
    lblSelectedCompCost.setCaption(" " +
                                   FormatMoney(vb::Currency(kelCompanionCost(miAlignment, miSelected).value_or(0)), 0));
}

// Takes the monster from the label's Tag, so it buys what the purchase fields name. kelCStoreBuy
// reports the companion slot through its last argument, which the closing message shows counted
// from 1. Results other than the two refusals and Done end the handler silently.
void frmCityCStoreForm::cmdBuy_Click() {
    const Integer monster = vb::CInt(vb::Val(lblSelectedComp.Tag()));
    if (lblSelectedComp.Tag().empty() || miAlignment < 0) return;
    Integer slot = -1;
    const Trade t = kelCStoreBuy(monster, miAlignment, slot);
    if (t == Trade::NoRoom) return warningBox("No more room for companions!", "Buy Companion");
    if (t == Trade::NotEnoughGold) return warningBox("Not enough gold!", "Buy Companion");
    if (t != Trade::Done) return;
    mbChanged = true;
    modLoadCompList(1);
    // While the same creature and alignment remain in stock the selection stays, so another can be
    // bought at once. After the last one the fields and their Tag are emptied, which also makes
    // both click handlers return early.
    if (gudtCStoreStock(monster).Counts(miAlignment) > 0) {
        modShowSelectedCost();
    } else {
        lblSelectedComp.setCaption("");
        lblSelectedComp.setTag("");
        lblCost.setCaption("Cost");
        lblSelectedCompCost.setCaption("");
        cmdBuy.setEnabled(false);
        cmdInfo.setEnabled(false);
    }
    kelcharShowCompanions(giActiveChar);
    kelAddMessage("Companion #" + std::to_string(slot + 1) + " is now your " + gudtMonsters(monster).Name + ".");
}

// Shows a stocked creature through the shared scratch companion that the information page reads.
// Code -1 marks it as belonging to no slot, so the comparisons with a slot in cmdBind_Click and
// cmdRealign_Click do not take it for an owned companion. A pending alignment of -1 is shown as 0.
void frmCityCStoreForm::cmdInfo_Click() {
    if (lblSelectedComp.Tag().empty()) return;
    const Integer m = vb::CInt(vb::Val(lblSelectedComp.Tag()));
    if (m < 0) return;
    gudtTempCompanion = kelcharNewCompanion(m);
    gudtTempCompanion.Code = -1;
    gudtTempCompanion.Alignment = std::max<Integer>(0, miAlignment);
    kelcharSetInfo(8, 0, 0, 0, 0, 0);
    // The page comes in front of the store, as for an own companion's.
    kelFocusInformationTab();
}

// Val reads the leading number, so "3. " and a name give 3 and slot 2. Empty text gives 0, hence
// -1, which is rejected. An error on the way is swallowed and leaves the result at -1.
Integer frmCityCStoreForm::modCompSlotFromText(const std::string& text) {
    Integer slot = -1;
    kelResumeNext([&] {
        const Integer s = static_cast<Integer>(vb::CInt(vb::Val(text)) - 1);
        if (s >= 0 && s <= 3 && acting().Companions(s).Monster >= 0) slot = s;
    });
    return slot;
}

void frmCityCStoreForm::modResetBindPanel() {
    txtBind.setText("");
    txtBind.setBackColor(kPale);
    lblBindCost.setCaption("");
    cmdBind.setEnabled(false);
}

// Empties both drop boxes, since either may name a companion that is no longer there. The realign
// buttons are not handled here; modShowIDSlot switches them off before it calls this.
void frmCityCStoreForm::modClearSellPanel() {
    for (vb::TextBox* b : {&txtBind, &txtID}) {
        b->setText("");
        b->setBackColor(kPale);
    }
    for (vb::CommandButton* b : {&cmdID, &cmdIDInfo, &cmdSell}) b->setEnabled(false);
    for (vb::Label* l : {&lblValue, &lblIDCost, &lblIDLevel}) l->setCaption("");
    lblValueNum.setCaption("Value");
}

// Offers a binding price for the dropped companion. The slot is kept in the Tag for cmdBind_Click,
// which runs later and tests it afresh. A failure to take the focus is ignored, as the drop does
// not depend on it.
void frmCityCStoreForm::txtBind_DragDrop(vb::Control& Source) {
    kelResumeNext([&] { SetFocus(); });
    if (Source.Tag() != "COMP") return kelAddMessage(kDropOnly);
    const Integer slot = Source.Index();
    txtBind.setTag(std::to_string(slot));
    // A slot that holds no companion (sold or freed meanwhile) has no binding to offer a price for.
    if (slot < 0 || slot > 3 || acting().Companions(slot).Monster < 0) return modResetBindPanel();
    const Trade t = kelCStoreCheckBind(slot);
    if (t == Trade::JoinedFreely) {
        warningBox("You cannot bind a companion that has joined you free of will.", "Bind Companion");
        return modResetBindPanel();
    }
    if (t == Trade::BoundToLimit)
        return warningBox("Companion is already bound to or beyond our abilities!", "Bind Companion");
    lblBindCost.setCaption(FormatMoney(kelCompanionBindCost(giActiveChar, slot), 0));
    cmdBind.setEnabled(true);
}

// Repeats the checks made at the drop, because the slot may have changed before the button was
// pressed. The level and the price are shown for confirmation first; gold is only tested by
// kelCStoreBind, so a refusal can still follow a Yes.
void frmCityCStoreForm::cmdBind_Click() {
    const Integer slot = vb::CInt(vb::Val(txtBind.Tag()));
    if (txtBind.Tag().empty() || slot < 0 || slot > 3 || acting().Companions(slot).Monster < 0) return;
    // A reference, not a copy: the scratch companion below is given the Binding held in the record
    // after the trade.
    CharCompanion& c = acting().Companions(slot);
    if (kelCStoreCheckBind(slot) == Trade::BoundToLimit)
        return warningBox("Companion is already bound to or beyond our abilities!", "Bind Companion");
    const Integer level = kelCompanionBoundLevel(c.Binding);
    if (vb::MsgBox("Cost to bind companion to a binding level of " + std::to_string(level) + " is " +
                       FormatMoney(kelCompanionBindCost(giActiveChar, slot), 0) + ".\rDo you wish to pay?",
                   vb::vbExclamation | vb::vbYesNo, "Bind Companion") != vb::vbYes)
        return;
    const Trade t = kelCStoreBind(slot);
    if (t == Trade::NotEnoughGold) return warningBox("Not enough gold!", "Bind Companion");
    if (t != Trade::Done) return;
    // The scratch copy only matters while the sheet's Misc page shows this companion.
    if (kelSheetMiscRequestIs('8', true) && gudtTempCompanion.Code == slot) gudtTempCompanion.Binding = c.Binding;
    kelcharShowCompanions(giActiveChar);
    kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
    modResetBindPanel();
}

void frmCityCStoreForm::txtID_DragDrop(vb::Control& Source) {
    kelResumeNext([&] { SetFocus(); });
    if (Source.Tag() != "COMP") return kelAddMessage(kDropOnly);
    modShowIDSlot(Source.Index());
}

// Fills the identify panel for one slot; also called again after identifying or realigning to show
// the new state. The realign buttons go off first so that every early return leaves them disabled.
void frmCityCStoreForm::modShowIDSlot(Integer slot) {
    txtID.setTag(std::to_string(slot));
    for (Integer i = 0; i <= 2; ++i) cmdRealign(i).setEnabled(false);
    // Nothing to value in a slot without a companion: the panel is cleared as for a negative slot.
    if (slot < 0 || slot > 3 || acting().Companions(slot).Monster < 0) return modClearSellPanel();
    const CharCompanion& c = acting().Companions(slot);
    if (kelCStoreCheckSellable(slot) == Trade::DeadCompanion) {
        warningBox("We don't have any interest in dead companions!", "Sorry!");
        return modClearSellPanel();
    }
    lblValue.setCaption(FormatMoney(vb::Currency(kelCompanionSellValue(giActiveChar, slot)), 0));
    lblIDLevel.setCaption(kelIDLevelName(c.IDLevel));
    txtID.setText(companionCaption(slot));
    cmdIDInfo.setEnabled(true);
    cmdSell.setEnabled(true);
    // A level below 1 counts as identified: the alignment may be shown and changed, and there is
    // nothing left to identify. A companion of alignment 1 gets buttons 0 and 2, and with three of
    // its kind in stock the caption reads "(n)3 Value". At level 1 or more the caption has a
    // question mark in place of the alignment, and only identifying is offered.
    if (c.IDLevel < 1) {
        for (Integer i = 0; i <= 2; ++i) cmdRealign(i).setEnabled(i != c.Alignment);
        lblValueNum.setCaption(std::string(kMarks[c.Alignment]) +
                               std::to_string(gudtCStoreStock(c.Monster).Counts(c.Alignment)) + " Value");
        cmdID.setEnabled(false);
        lblIDCost.setCaption("");
    } else {
        cmdID.setEnabled(true);
        lblIDCost.setCaption(FormatMoney(vb::Currency(kelCompanionIDCost(giActiveChar, slot)), 0));
        lblValueNum.setCaption("? Value");
    }
}

// Copies the companion into the scratch record and notes its slot in Code, by which later binding
// or realigning recognises that the copy needs updating too. Changes to the copy do not reach the
// character.
void frmCityCStoreForm::modShowInfo(Integer slot) {
    gudtTempCompanion = acting().Companions(slot);
    gudtTempCompanion.Code = slot;
    kelcharSetInfo(8, -1, 0, 0, 0, 0);
    kelFocusInformationTab();
}

// The slot is read before anything is redrawn and then passed on. The last call matters because a
// new level can swap the identify offer for the realign buttons.
void frmCityCStoreForm::cmdID_Click() {
    const Integer slot = modCompSlotFromText(txtID.Text());
    if (slot < 0) return;
    if (kelCStoreIdentify(slot) == Trade::NotEnoughGold) return warningBox("Not enough gold!", "Identify Companion");
    modShowInfo(slot);
    kelcharShowCompanions(giActiveChar);
    modShowIDSlot(slot);
}

void frmCityCStoreForm::cmdIDInfo_Click() {
    const Integer slot = modCompSlotFromText(txtID.Text());
    if (slot >= 0) modShowInfo(slot);
}

// Index is the wanted alignment. The price is confirmed before kelCStoreRealign tests the gold.
void frmCityCStoreForm::cmdRealign_Click(Integer Index) {
    const Integer slot = modCompSlotFromText(txtID.Text());
    if (slot < 0) return;
    const vb::Long cost = kelCompanionRealignCost(giActiveChar, slot, Index);
    if (vb::MsgBox("Cost to realign is " + FormatMoney(vb::Currency(cost), 0) + ".\rDo you wish to pay?",
                   vb::vbQuestion | vb::vbYesNo, "REALIGN ITEM") != vb::vbYes)
        return;
    if (kelCStoreRealign(slot, Index) == Trade::NotEnoughGold)
        return vb::MsgBox("Not enough gold!", vb::vbInformation, "SORRY!"), void();
    // The scratch copy has to be changed before the Misc page is repainted, or the page would
    // still show the old alignment.
    if (gudtTempCompanion.Code == slot) gudtTempCompanion.Alignment = Index;
    if (kelSheetMiscRequestIs('8', false)) kelRepaintMiscPage();
    kelcharShowCompanions(giActiveChar);
    modShowIDSlot(slot);
}

// Sells at once, with no question asked. The gold display and the companions are refreshed, the
// panels emptied, and the stock list is then reloaded at its current scroll position so the counts
// match the store.
void frmCityCStoreForm::cmdSell_Click() {
    const Integer slot = modCompSlotFromText(txtID.Text());
    if (slot >= 0) {
        kelCStoreSell(slot);
        kelcharShowCompanions(giActiveChar);
        kelcharStats(SheetForce::WhenActing, SheetSection::Gold);
        modClearSellPanel();
        txtID.setBackColor(kPale);
    }
    mbChanged = true;
    modLoadCompList(1);
}

}  // namespace keldar
