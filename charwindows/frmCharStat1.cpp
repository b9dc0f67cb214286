/*
 * Runs the tabbed window for one character and serves as the place where other code asks for
 * information to be shown. A request is six numbers joined by bars: modSetInfo stores it in a Tag
 * and brings its tab forward, and picTabPicture_Paint later splits the Tag and passes the numbers
 * to kelcharShowInfo. The Misc page differs in keeping its request in lblCall, whose caption
 * change starts the drawing. Two busy flags keep the caption and paint handlers from running
 * inside themselves. The free functions at the end reach a loaded sheet and mostly do nothing
 * without one.
 */
#include "charwindows/frmCharStat1.h"

#include <array>

#include "characters/game_state.h"
#include "characters/party.h"
#include "charwindows/character_windows.h"
#include "charwindows/creature_talk.h"
#include "charwindows/information_pages.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::DefaultForm<frmCharStat1Form> frmCharStat1;

namespace {

using vb::Integer;
using vb::Single;

// The entry of gudtWindowSlots that holds this window's place and the member it shows.
constexpr Integer kSlot = 0;
constexpr Integer kMiscTab = 6;
// The seven tabs take two rows of the tab strip; the pages fill what the rows leave.
constexpr Single kTabRow = 270;
constexpr Single kPageTop = kTabRow + 45;
// A page starts at 270 + 45 = 315 and is 5115 - 315 - 270 - 45 = 4485 high, which leaves the
// second row of tabs and a margin free below it.
constexpr Single kPageHeight = 5115 - kPageTop - kTabRow - 45;
constexpr Single kRowTop = 810;
constexpr Single kRowStep = 225;
// The condition labels: three to a column, stacked upwards from the page's bottom-left corner.
constexpr Single kConditionHeight = 210;
constexpr Single kConditionWidth = 1230;
constexpr Integer kConditionsPerColumn = 3;
constexpr vb::Long kYellow = vb::RGB(255, 255, 0);

const char* const kCaptions[13] = {
    "Age", "Spell Points", "Spell Level", "Hits", "Att/Def", "Experience", "Gold", "Strength", "", "", "", "", ""};

std::vector<vb::ControlDesign> sheetControls() {
    std::vector<vb::ControlDesign> list;
    list.push_back(
        vb::tabControl("tabStatTab", 0, 0, 3990, 5115,
                       {"Main", "Resistances", "Character Info", "Guild Info", "Area Look", "Buffers", "Misc"})
            .withTabHeight(kTabRow));
    list.push_back(vb::pictureBox("picMainTile", 45, kPageTop, 3900, kPageHeight)
                       .onTab("tabStatTab", 0)
                       .noBorder()
                       .back(0x00808080));
    list.push_back(vb::label("lblRaceInfo", 0, 30, 3900, 255)
                       .in("picMainTile")
                       .centred()
                       .withFont("MS Sans Serif", 9.75f, true)
                       .fore(vb::vbWhite)
                       .transparent());
    list.push_back(vb::label("lblGuildInfo", 0, 270, 3900, 255)
                       .in("picMainTile")
                       .centred()
                       .withFont("MS Sans Serif", 9.75f, true)
                       .fore(vb::vbWhite)
                       .transparent());
    list.push_back(vb::label("lblGroupInfo", 450, 540, 3000, 255)
                       .in("picMainTile")
                       .centred()
                       .border()
                       .fore(vb::vbWhite)
                       .back(vb::RGB(128, 128, 128)));
    for (Integer i = 0; i <= 12; ++i) {
        const Single top = kRowTop + i * kRowStep;
        list.push_back(vb::label("lblStatInfo", 90, top, 1230, kRowStep, kCaptions[i])
                           .index(i)
                           .in("picMainTile")
                           .withFont("MS Sans Serif", 8.25f, true)
                           .fore(kYellow)
                           .transparent());
        // Rows 0 to 6 use the full width, to 1350 + 2460 = 3810. From row 7 the values end at 1350
        // + 660 = 2010, clear of the portrait, which starts at 2220 on the same height.
        vb::ControlDesign value = vb::label("lblStat", 1350, top, i < 7 ? 2460 : 660, kRowStep)
                                      .index(i)
                                      .in("picMainTile")
                                      .rightAligned()
                                      .withFont("Courier New", 8.25f, true)
                                      .fore(vb::vbWhite)
                                      .transparent();
        // Row 6 is the one value that lblStat_MouseMove lets the player drag. A drop handler
        // receives the label as its Source and can tell it by this Tag.
        if (i == 6) value.withTag("GOLD");
        list.push_back(value);
    }
    list.push_back(
        vb::image("imgCSketch", 2220, kRowTop + 7 * kRowStep, 1590, 1170).in("picMainTile").stretched().border());
    // The condition labels stack upwards from here, below the Dexterity row.
    list.push_back(vb::label("lblSpecial", 90, kPageHeight - 30 - kConditionHeight, kConditionWidth, kConditionHeight)
                       .index(0)
                       .in("picMainTile")
                       .fore(kYellow)
                       .transparent()
                       .hidden());
    // The other pages show the Main page's background; their texts are white on it.
    for (Integer n : {1, 2, 3, 4, 6})
        list.push_back(vb::pictureBox("picTabPicture", 45, kPageTop, 3900, kPageHeight)
                           .index(n)
                           .onTab("tabStatTab", n)
                           .noBorder()
                           .back(0x00808080)
                           .fore(vb::vbWhite)
                           .withFont("MS Sans Serif", 8.25f, true));
    list.push_back(vb::pictureBox("picBufferTile", 45, kPageTop, 3900, kPageHeight)
                       .onTab("tabStatTab", 5)
                       .noBorder()
                       .back(0x00808080));
    // Ten slots fit the page: the last starts at 315 + 75 + 9 * 435 = 4305 and ends at 4590, above
    // the page's end at 4800.
    for (Integer i = 0; i <= 9; ++i) {
        // The spell's cost stands beside its slot, right-aligned.
        const Single top = kPageTop + 75 + i * 435;
        list.push_back(
            vb::label("lblBuffer", 60, top, 3420, 285).index(i).onTab("tabStatTab", 5).border().back(vb::vbWhite));
        list.push_back(vb::label("lblBufferStat", 3495, top, 390, 285)
                           .index(i)
                           .onTab("tabStatTab", 5)
                           .transparent()
                           .fore(vb::vbWhite)
                           .rightAligned());
    }
    list.push_back(vb::textBox("txtInfo", 60, 1740, 3780, 2280)
                       .in("picTabPicture", kMiscTab)
                       .multiLined(vb::vbVertical)
                       .readOnly()
                       .withTag("INVIS")
                       .hidden());
    list.push_back(vb::button("cmdInfo", 60, kPageHeight - 345, 1230, 315, "&More...")
                       .in("picTabPicture", kMiscTab)
                       .withTag("INVIS")
                       .hidden());
    list.push_back(vb::button("cmdTalk", 2610, kPageHeight - 345, 1230, 315, "&Talk With...")
                       .in("picTabPicture", kMiscTab)
                       .withTag("INVIS")
                       .hidden());
    list.push_back(vb::label("lblCall", 0, 0, 15, 15).hidden());
    return list;
}

const vb::FormDesign kDesign = vb::childForm("frmCharStat1", "Character", 3990, 5115)
                                   .helpContext(help_contexts::kCharacterSheet)
                                   .at(8370, 2880)
                                   .fixedDialog()
                                   .noControlBox()
                                   .notInTaskbar()
                                   .keyPreviewOn()
                                   .back(0x00C0C0C0)
                                   .withFont("MS Sans Serif", 8.25f, true)
                                   .controls(sheetControls());

// The page of an information kind; -1 for a kind with no page.
Integer tabOfKind(Integer kind) {
    // Several kinds share the Misc page, so the page alone does not tell the kind; the request
    // text does. Kind 12 has no case here, yet cmdInfo_Click can still put it into lblCall's Tag,
    // because it writes the Tag without passing through modSetInfo.
    switch (kind) {
    case 1:
    case 8:
    case 9:
    case 10:
    case 11: return kMiscTab;
    case 3: return 1;
    case 4: return 4;
    case 6: return 2;
    case 7: return 3;
    default: return -1;
    }
}

// The six numbers of a request text; "Subscript out of range" with fewer than six fields.
std::array<Integer, 6> requestFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string field;
    for (char ch : text) {
        if (ch == '|') {
            fields.push_back(field);
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last number has no bar after it and is added here: "6|0|0|0|0|0" gives five fields in
    // the loop and the sixth now. A text ending in a bar gains no empty field, so "1|2|3|4|5|" has
    // five and raises the error. Fields beyond the sixth are ignored.
    if (!field.empty()) fields.push_back(field);
    if (fields.size() < 6) vb::raise(vb::errSubscript);
    std::array<Integer, 6> out{};
    for (std::size_t i = 0; i < 6; ++i) out[i] = vb::CInt(vb::Val(fields[i]));
    return out;
}

void reshowActingMember() {
    // The sheet may still show another member than the one now acting. Comparing first avoids a
    // full switch when the right member is already shown.
    if (gudtWindowSlots(kSlot).ShownChar != giActiveChar) kelmulSwitchChar(giActiveChar);
}

}  // namespace

std::string kelInfoRequest(Integer kind, Integer a, Integer b, Integer c, Integer d, Integer e) {
    std::string text;
    for (Integer v : {kind, a, b, c, d, e}) text += (text.empty() ? "" : "|") + std::to_string(v);
    return text;
}

frmCharStat1Form::frmCharStat1Form() : vb::Form(kDesign) {
    tabStatTab.Click = [this](Integer PreviousTab) { tabStatTab_Click(PreviousTab); };
    picTabPicture.Paint = [this](Integer Index) { picTabPicture_Paint(Index); };
    lblCall.Change = [this] { lblCall_Change(); };
    cmdInfo.Click = [this] { cmdInfo_Click(); };
    lblBuffer.Click = [this](Integer Index) { lblBuffer_Click(Index); };
    lblBuffer.DragOver = [this](Integer Index, vb::Control& Source, Single X, Single Y, Integer State) {
        lblBuffer_DragOver(Index, Source, X, Y, State);
    };
    lblBuffer.DragDrop = [this](Integer Index, vb::Control& Source, Single X, Single Y) {
        lblBuffer_DragDrop(Index, Source, X, Y);
    };
    cmdTalk.Click = [this] { cmdTalk_Click(); };
    imgCSketch.MouseDown = [this](Integer Button, Integer Shift, Single X, Single Y) {
        imgCSketch_MouseDown(Button, Shift, X, Y);
    };
    lblStat.MouseMove = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        lblStat_MouseMove(Index, Button, Shift, X, Y);
    };
}

void frmCharStat1Form::Form_Load() {
    // While another tab is in front, picTabPicture_Paint(kMiscTab) reads this Tag instead of
    // lblCall's, so it must hold a full request of six numbers.
    picTabPicture(kMiscTab).setTag(kelInfoRequest(6, 0, 0, 0, 0, 0));
    for (Integer i = 0; i <= 9; ++i) {
        lblBuffer(i).setCaption("");
        lblBufferStat(i).setCaption("");
        modShowBuffer(i);
    }
    kelTakeWindowPlace(*this, kSlot);
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    // Rows 8 to 12 have empty captions in the design; they take names 1 to 5 from the table here.
    for (Integer i = 8; i <= 12; ++i) lblStatInfo(i).setCaption(gsStatNames(i - 7));
    // By the design's numbers, label 0 stands at left 90, top 4245, and labels 1 and 2 above it at
    // 4035 and 3825. Label 3 returns to top 4245 at left 90 + 1230 + 30 = 1350, and label 6 starts
    // the third column at 2610. A label is placed from an earlier one, so the loop must run
    // upwards.
    for (Integer i = 0; i <= 7; ++i) {
        if (i > 0) {
            lblSpecial.Load(i);
            lblSpecial(i).ZOrder();
            // Three to a column: the fourth starts a column of its own beside the first.
            if (i % kConditionsPerColumn == 0) {
                const vb::Label& first = lblSpecial(static_cast<Integer>(i - kConditionsPerColumn));
                lblSpecial(i).Move(first.Left() + first.Width() + 30, first.Top());
            } else {
                const vb::Label& below = lblSpecial(static_cast<Integer>(i - 1));
                lblSpecial(i).Move(below.Left(), below.Top() - lblSpecial(i).Height());
            }
            lblSpecial(i).setVisible(false);
        }
        lblSpecial(i).setForeColor(i <= 1 ? kYellow : i == 2 ? vb::RGB(255, 0, 0) : vb::RGB(0, 255, 0));
        lblSpecial(i).setCaption(gsConditions(i));
    }
    kelcharStats(SheetForce::WhenActing, SheetSection::Caption);
    kelcharStats(SheetForce::WhenActing, SheetSection::All);
    kelcharStats(SheetForce::WhenActing, SheetSection::Portrait);
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    picMainTile.setAutoRedraw(false);
}

void frmCharStat1Form::Form_Resize() {
    if (gbNoTiling) {
        picMainTile.Cls();
        return;
    }
    // With AutoRedraw on, the tiles go into the picture box's lasting image and survive being
    // covered.
    picMainTile.setAutoRedraw(true);
    kelTilePicture(frmMain->picTile(2), picMainTile);
    picMainTile.Refresh();
    // The other pages keep the tiles as their picture, which clearing a page brings back.
    auto tile = [](vb::PictureBox& page) {
        // The old picture goes first, so the tiles are drawn on an empty page; the finished
        // drawing then becomes the new picture.
        page.setPicture(QImage());
        kelTilePicture(frmMain->picTile(2), page);
        page.setPicture(page.persistentImage());
        page.Refresh();
    };
    // Page 0 is picMainTile and page 5 is picBufferTile, hence the gaps in the numbers. Separate
    // kelResumeNext calls keep an error on one page from stopping the others.
    for (Integer n : {1, 2, 3, 4, 6}) kelResumeNext([&] { tile(picTabPicture(n)); });
    kelResumeNext([&] { tile(picBufferTile); });
}

void frmCharStat1Form::Form_Activate() { reshowActingMember(); }

void frmCharStat1Form::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] {
        // A key the game has used is set to 0, which keeps the focused control from acting on it
        // as well.
        if (kelcharProcessKey(KeyCode, Shift)) {
            KeyCode = 0;
            Shift = 0;
        }
    });
}

void frmCharStat1Form::Form_Unload(Integer&) { kelcharSaveWindowPos(-1, kSlot, *this, true); }

void frmCharStat1Form::tabStatTab_Click(Integer) {
    // The member must be right before a page is requested, or the page would be drawn for the one
    // shown before. Tabs 1 to 4 then get their plain request, with zeros for arguments, in place
    // of whatever their Tag held. Misc keeps its request and is just drawn again.
    reshowActingMember();
    switch (tabStatTab.Tab()) {
    case 1: modSetInfo(3, 0, 0, 0, 0, 0); break;
    case 2: modSetInfo(6, 0, 0, 0, 0, 0); break;
    case 3: modSetInfo(7, 0, 0, 0, 0, 0); break;
    case 4: modSetInfo(4, 0, 0, 0, 0, 0); break;
    case kMiscTab: lblCall.setCaption("UPDATE"); break;
    default: break;
    }
}

void frmCharStat1Form::hideInfoControls() {
    txtInfo.setVisible(false);
    cmdInfo.setVisible(false);
    cmdTalk.setVisible(false);
}

void frmCharStat1Form::modSetInfo(Integer kind, Integer a, Integer b, Integer c, Integer d, Integer e) {
    kelGuard("MAINMOD2:kelcharSetInfo", "", [&] {
        // picTabPicture_Paint draws nothing unless the window is in its normal state, so a
        // minimized sheet is restored first.
        if (WindowState() != vb::vbNormal) setWindowState(vb::vbNormal);
        hideInfoControls();
        const Integer tab = tabOfKind(kind);
        // Kind 2 draws no page; kinds without a page (5, 12, unknown ones) are ignored.
        if (tab < 0) return;
        // A statistics request with a = -1 writes the report at once: a page keeps only its latest
        // request, and the plain request that follows it would replace it before any drawing.
        if (kind == 6 && a == -1) kelcharShowInfo(kind, a, b, c, d, e);
        const std::string request = kelInfoRequest(kind, a, b, c, d, e);
        // The request must be stored before the tab or caption changes below, because those
        // changes can start the drawing that reads it.
        if (tab == kMiscTab) lblCall.setTag(request);
        else picTabPicture(tab).setTag(request);
        // With Misc already in front there is no tab change to cause a drawing, so the caption
        // does it. Otherwise the tab change runs tabStatTab_Click, which sets the same caption for
        // Misc.
        if (tabStatTab.Tab() == tab) lblCall.setCaption("UPDATE");
        else tabStatTab.setTab(tab);
    });
}

void frmCharStat1Form::lblCall_Change() {
    // Clearing the caption below is itself a change and would call this handler again. The
    // clearing is still needed: without it a second "UPDATE" would equal the present caption and
    // change nothing.
    if (mbCallBusy) return;
    mbCallBusy = true;
    if (vb::UCase(lblCall.Caption()) == "UPDATE") picTabPicture_Paint(kMiscTab);
    lblCall.setCaption("");
    mbCallBusy = false;
}

void frmCharStat1Form::picTabPicture_Paint(Integer Index) {
    hideInfoControls();
    const std::string request = tabStatTab.Tab() == kMiscTab ? lblCall.Tag() : picTabPicture(Index).Tag();
    if (mbPaintBusy) return;
    // A Tag without a bar holds no request, as with lblCall before its first Misc request. The
    // text box and buttons have been hidden by now even when nothing is drawn.
    if (request.find('|') == std::string::npos || WindowState() != vb::vbNormal) return;
    mbPaintBusy = true;
    kelTry(
        [&] {
            const std::array<Integer, 6> f = requestFields(request);
            kelcharShowInfo(f[0], f[1], f[2], f[3], f[4], f[5]);
        },
        [&](const vb::Error& e) {
            kelReportError("Error '" + e.Description + "' has occurred in FRMCHAR1:picTabPicture_Paint (" + request +
                           ").");
        });
    // Reached after a reported error too; left set, the flag would block all later drawing.
    mbPaintBusy = false;
}

void frmCharStat1Form::cmdInfo_Click() {
    const std::string tag = lblCall.Tag();
    // Val stops at the first bar, so it yields the kind alone. The button swaps kinds in pairs, 1
    // with 10, 8 with 11 and 9 with 12, and keeps the arguments: "8|3|0|0|0|0" becomes
    // "11|3|0|0|0|0", and a second click restores it. For other kinds the request is just drawn
    // again.
    const Integer kind = vb::CInt(vb::Val(tag));
    Integer flipped = -1;
    switch (kind) {
    case 1: flipped = 10; break;
    case 8: flipped = 11; break;
    case 9: flipped = 12; break;
    case 10: flipped = 1; break;
    case 11: flipped = 8; break;
    case 12: flipped = 9; break;
    default: break;
    }
    if (kind >= 10 && kind <= 12) {
        txtInfo.setVisible(false);
        cmdInfo.setVisible(false);
    }
    if (flipped >= 0) {
        const std::size_t bar = tag.find('|');
        lblCall.setTag(std::to_string(flipped) + "|" +
                       (bar == std::string::npos ? std::string() : tag.substr(bar + 1)));
    }
    lblCall.setCaption("UPDATE");
}

void frmCharStat1Form::cmdTalk_Click() { kelcharTalkWithCreature(); }

void frmCharStat1Form::imgCSketch_MouseDown(Integer Button, Integer, Single, Single) {
    // A reference, so the choice goes straight into the character's record. Portraits run from 0
    // to 24 in a ring: the left button goes from 0 to 24, the right button from 24 to 0.
    Integer& portrait = gudtCharacters(giCurrentChar).Portrait;
    if (Button == vb::vbLeftButton) {
        --portrait;
        if (portrait < 0) portrait = 24;
    } else if (Button == vb::vbRightButton) {
        ++portrait;
        if (portrait > 24) portrait = 0;
    } else {
        return;
    }
    kelcharStats(SheetForce::WhenActing, SheetSection::Portrait);
}

void frmCharStat1Form::lblStat_MouseMove(Integer Index, Integer Button, Integer, Single X, Single Y) {
    // A move event can arrive without any movement, so the drag also needs a position other than
    // the last one. That position is shared by all the value labels and is relative to the label
    // under the mouse.
    if (Index == 6 && Button != 0 && (X != msngLastX || Y != msngLastY)) lblStat(6).Drag(vb::vbBeginDrag);
    msngLastX = X;
    msngLastY = Y;
}

void kelcharSetInfo(Integer kind, Integer a, Integer b, Integer c, Integer d, Integer e) {
    frmCharStat1->modSetInfo(kind, a, b, c, d, e);
}

void views::kelRepaintCharacterSheetPage1() {
    frmCharStat1Form* sheet = frmCharStat1.instance();
    if (sheet && sheet->tabStatTab.Tab() == 1) sheet->picTabPicture(1).Refresh();
}

void views::kelRepaintShownSheetPage() {
    frmCharStat1Form* sheet = frmCharStat1.instance();
    if (!sheet) return;
    const Integer tab = sheet->tabStatTab.Tab();
    if (tab >= 1 && tab <= 4) sheet->picTabPicture(tab).Refresh();
}

void views::kelRedrawCharSheetPage(Integer page) {
    frmCharStat1Form* sheet = frmCharStat1.instance();
    if (sheet && sheet->tabStatTab.Tab() == page) sheet->picTabPicture(page).Refresh();
}

// Null when the sheet is not loaded. The pointer leads to a member of the form, so it must not be
// kept after the form is gone.
vb::PictureBox* kelCharacterSheetPagePicture(Integer n) {
    frmCharStat1Form* sheet = frmCharStat1.instance();
    return sheet ? &sheet->picTabPicture(n) : nullptr;
}

void kelRepaintEquipmentTab() { kelRepaintCharacterSheetPage1(); }

void kelRepaintSheetPage() {
    frmCharStat1Form* sheet = frmCharStat1.instance();
    if (!sheet) return;
    // With any tab but 1 in front, the Misc page is the one refreshed, even if it is hidden.
    sheet->picTabPicture(sheet->tabStatTab.Tab() == 1 ? 1 : kMiscTab).Refresh();
}

void kelFocusInformationTab() {
    if (frmCharStat1Form* sheet = frmCharStat1.instance())
        kelResumeNext([&] { sheet->picTabPicture(kMiscTab).SetFocus(); });
}

bool kelSheetMiscRequestIs(char kind, bool onMiscTab) {
    frmCharStat1Form* sheet = frmCharStat1.instance();
    if (!sheet || (onMiscTab && sheet->tabStatTab.Tab() != kMiscTab)) return false;
    const std::string request = sheet->lblCall.Tag();
    // Just the first character is compared, which suits one-digit kinds such as '8'; '1' would
    // match kinds 10 and 11 as well.
    return !request.empty() && request[0] == kind;
}

void kelRepaintMiscPage() {
    if (frmCharStat1Form* sheet = frmCharStat1.instance()) sheet->picTabPicture(kMiscTab).Refresh();
}

void views::kelShowQuestLinesIfShown() {
    // Kind 2 has no page in tabOfKind, so modSetInfo would ignore it; it is drawn directly, and
    // only while tab 3 is in front to receive it.
    if (frmCharStat1.isLoaded() && frmCharStat1->tabStatTab.Tab() == 3) views::kelcharShowInfo(2, 0, 0, 0, 0, 0);
}

// The creature page shows gudtTempCompanion, a copy: it takes the new bind level when it shows that
// companion on the Misc page, and is redrawn whenever it shows one of the party's companions.
void views::kelCompanionBound(Integer slot, Integer binding) {
    // A negative binding leaves the copy unchanged. With binding 40, slot 2 and a copy whose Code
    // is 2, the copy takes 40 before the page is redrawn from it.
    if (binding >= 0 && kelSheetMiscRequestIs('8', true) && gudtTempCompanion.Code == slot) {
        gudtTempCompanion.Binding = binding;
        kelRepaintMiscPage();
    }
    if (kelSheetMiscRequestIs('8', false) && gudtTempCompanion.Code >= 0 && gudtTempCompanion.Code <= 3)
        kelRepaintMiscPage();
}

}  // namespace keldar
