/*
 * Shows the party as a grid of label rows and turns clicks, drags and drops on them into choosing,
 * reordering and giving. A row number is also the character's slot, so a label's Index goes
 * straight into gudtCharacters and gudtCombatActions. Rows are loaded by modShowRows as the party
 * grows and are then hidden or shown by modUpdateStats, so a member's row has to be loaded before
 * its texts can appear. A drop is sorted by the tag of its source, with giCurrentChar as the giver
 * of items and gold. The views functions at the end pass outside requests to the window when it
 * exists.
 */
#include "charwindows/frmParty.h"

#include <QPainter>

#include "characters/death.h"
#include "characters/game_state.h"
#include "characters/giving.h"
#include "characters/guild_abilities.h"
#include "characters/party.h"
#include "characters/party_position.h"
#include "characters/queued_actions.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmInteract.h"
#include "charwindows/party_window.h"
#include "city/windows/frmCityCStore.h"
#include "city/windows/frmCityStore.h"
#include "combat/combat_actions.h"
#include "dungeon/who_is_here.h"
#include "dungeon/windows/dungeon_windows.h"
#include "dungeon/windows/maze_view.h"
#include "monsters/room_groups.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::DefaultForm<frmPartyForm> frmParty;

namespace {

using vb::Integer;
using vb::Long;
using vb::Single;

// Indexes both the leader's saved window positions and gudtWindowSlots, so loading, scaling and
// saving work on the same window entry.
constexpr Integer kSlot = 17;
constexpr Long kFrameBack = vb::RGB(255, 255, 224);
constexpr Long kActing = vb::RGB(0, 128, 0);
constexpr Long kDarkBlue = vb::RGB(0, 0, 128);
constexpr Long kDarkRed = vb::RGB(128, 0, 0);
constexpr Long kDropHighlight = vb::RGB(0, 128, 128);
constexpr Single kRowHeight = 195;
// A member's row: a little taller than a heading, so that its text keeps its descenders on a small
// screen; four rows still fit the frame.
constexpr Single kMemberRowHeight = 210;

vb::ControlDesign header(Integer i, Single left, Single width, const char* caption, bool right) {
    vb::ControlDesign d = vb::label("lblLabel", left, 15, width, kRowHeight, caption)
                              .index(i)
                              .bold()
                              .fore(vb::RGB(255, 255, 0))
                              .transparent();
    if (right) d.rightAligned();
    return d;
}

// Builds row 0 of a column; modShowRows loads the later rows into the same control array. The
// "CHAR" tag is what lblName_DragDrop tests to tell a dragged member from an item or gold.
vb::ControlDesign cell(const char* name, Single left, Single width) {
    return vb::label(name, left, 15, width, kMemberRowHeight).index(0).in("picFrame").back(kFrameBack).withTag("CHAR");
}

// Cell positions count from the inside of picFrame, which starts at 45, so Hits at 1155 lands at
// about 1200, under its heading at 1215. The name cell runs from 30 to 1530 and so reaches under
// the Hits cell, which has to stay in front of it.
const vb::FormDesign kDesign =
    vb::childForm("frmParty", "Party Information", 4365, 1530)
        .helpContext(help_contexts::kParty)
        .fixedSingle()
        .noControlBox()
        .notInTaskbar()
        .keyPreviewOn()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            header(0, 90, 1200, "Name", false),
            header(1, 1215, 630, "Hits", true),
            header(4, 1875, 690, "Spells", true),
            header(2, 2625, 600, "Status", true),
            header(3, 3255, 990, "Option", true),
            vb::pictureBox("picFrame", 45, 210, 4275, 915).back(kFrameBack),
            cell("lblName", 30, 1500).fore(vb::vbBlack),
            cell("lblHits", 1155, 630).rightAligned().fore(vb::vbBlack),
            cell("lblSpells", 1815, 690).rightAligned().fore(vb::RGB(0, 0, 255)),
            cell("lblStatus", 2565, 600).rightAligned().fore(kDarkBlue),
            cell("lblOption", 3195, 990).rightAligned().fore(kDarkBlue),
            vb::label("lblExperience", 0, 1140, 4365, 195).centred().fore(vb::vbWhite).transparent(),
            vb::label("lblGold", 0, 1335, 4365, 195).centred().fore(vb::vbWhite).transparent(),
        });

// What the pointer shows while a member is dragged: a small figure.
QImage memberDragIcon() {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(0, 128, 0));
    p.drawEllipse(QRectF(11, 2, 10, 10));
    p.drawRoundedRect(QRectF(8, 13, 16, 17), 4, 4);
    return icon;
}

// Both tests are needed: a hostile group with no monsters left does not count as combat, nor do
// monsters whose group 0 is not hostile.
bool inCombat() { return gudtRoomGroups(0).Hostile == 1 && monCountMonsters() > 0; }

bool leaderInDungeon() { return gudtCharacters(0).DungeonLevel > 0; }

}  // namespace

// All five columns share the lblName handlers, so a click or drop means the same anywhere in a
// row. DragOver is set on the name column alone, because the drop highlight colours that label.
frmPartyForm::frmPartyForm() : vb::Form(kDesign) {
    for (vb::ControlArray<vb::Label>* column : {&lblName, &lblHits, &lblSpells, &lblStatus, &lblOption}) {
        column->Click = [this](Integer Index) { lblName_Click(Index); };
        column->DblClick = [this](Integer Index) { lblName_DblClick(Index); };
        column->MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
            lblName_MouseDown(Index, Button, Shift, X, Y);
        };
        column->MouseMove = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
            lblName_MouseMove(Index, Button, Shift, X, Y);
        };
        column->DragDrop = [this](Integer Index, vb::Control& Source, Single X, Single Y) {
            lblName_DragDrop(Index, Source, X, Y);
        };
    }
    lblName.DragOver = [this](Integer Index, vb::Control& Source, Single X, Single Y, Integer State) {
        lblName_DragOver(Index, Source, X, Y, State);
    };
}

void frmPartyForm::Form_Load() {
    msngLastX = -1;
    msngLastY = -1;
    const CharWindowPos& saved = gudtCharacters(0).WindowPos(kSlot);
    WindowSlot& ws = gudtWindowSlots(kSlot);
    // A saved position of 0, 0 counts as none, and the window then opens centred at its default
    // size. If just one of the two is zero, the saved position is used.
    if (saved.Left != 0 || saved.Top != 0) {
        Move(static_cast<Single>(saved.Left), static_cast<Single>(saved.Top), static_cast<Single>(saved.Width),
             static_cast<Single>(saved.Height));
    } else {
        setWidth(ws.DefaultWidth);
        setHeight(ws.DefaultHeight);
        CenterForm(*this);
    }
    // The slot gets its sizes and window handle before kelScaleForm receives it.
    ws.ScaledWidth = ws.DefaultWidth;
    ws.ScaledHeight = ws.DefaultHeight;
    ws.WindowHandle = static_cast<Long>(hWnd());
    kelScaleForm(*this, ws);
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    lblName(0).setDragIcon(memberDragIcon());
    // The design creates row 0 alone, so the count restarts at 1 before the list update, and
    // modShowRows loads whatever else the party needs.
    miRowCount = 1;
    modUpdateCharacterList();
    kelmulSwitch(0);
    modUpdateStats();
}

void frmPartyForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

// Zeroing both values marks a handled key as used up, so the control with the focus does not act
// on it as well. The design's keyPreviewOn lets the form see keys first.
void frmPartyForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] {
        if (kelcharProcessKey(KeyCode, Shift)) {
            KeyCode = 0;
            Shift = 0;
        }
    });
}

// The position is saved while the form still has its size and place. The current and active
// characters then fall back to slot 0, the leader, before the rest of the program is switched to
// that slot.
void frmPartyForm::Form_Unload(Integer&) {
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    gudtWindowSlots(kSlot).WindowHandle = 0;
    giCurrentChar = 0;
    giActiveChar = 0;
    kelmulSwitchChar(0);
    kelmazGetChars();
}

// Walks the loaded rows, not the members, because after the party shrinks the surplus rows still
// exist and must be hidden. With three rows and two members, row 2 is hidden and its colours are
// reset to black.
void frmPartyForm::modUpdateStats() {
    kelGuard("FRMGROUP:modUpdateStats", ".", [&] {
        const Integer last = static_cast<Integer>(gudtCharacters.UBound());
        for (Integer r = 0; r < miRowCount; ++r) {
            // With no monsters about, a queued action has no target, so it is cleared here, before
            // kelcharGetCombatStatus supplies the row's option text. The test against last keeps
            // surplus rows from indexing past the party.
            if (r <= last && monCountMonsters() == 0) {
                CombatAction& a = gudtCombatActions(r);
                a.Action = 0;
                a.Spell = -1;
                a.ItemSlot = -1;
            }
            if (r > last) {
                for (auto* column : {&lblName, &lblHits, &lblSpells, &lblStatus, &lblOption})
                    (*column)(r).setVisible(false);
                lblName(r).setForeColor(vb::vbBlack);
                lblHits(r).setForeColor(vb::vbBlack);
                continue;
            }
            const Character& c = gudtCharacters(r);
            lblName(r).setCaption(c.Name.str());
            lblHits(r).setCaption(std::to_string(c.Hits) + "/" + std::to_string(c.MaxHits));
            lblSpells(r).setCaption(std::to_string(c.SpellPoints) + "/" + std::to_string(kelcharGetMaxSpellPoints(r)));
            std::string status;
            // A dead member stays listed when it is the last one: name its fatal state, never "OK".
            if (c.Status >= 1 && c.Status <= gsDeathStates.UBound() + 1) {
                // Status counts from 1 and the table from 0, so status 1 reads entry 0. A status
                // beyond the table falls through to the conditions below.
                status = gsDeathStates(c.Status - 1);
            } else {
                // The codes are joined without a separator: conditions 0 and 2 together show
                // "PoPa". With none set the text stays empty, which becomes "OK".
                if (c.Conditions(0) != 0) status += "Po";
                if (c.Conditions(1) != 0) status += "Di";
                if (c.Conditions(2) != 0) status += "Pa";
            }
            if (status.empty()) {
                lblStatus(r).setCaption("OK");
                lblStatus(r).setForeColor(kDarkBlue);
            } else {
                lblStatus(r).setCaption(status);
                lblStatus(r).setForeColor(kDarkRed);
            }
            lblOption(r).setCaption(kelcharGetCombatStatus(r));
            for (auto* column : {&lblName, &lblHits, &lblSpells, &lblStatus, &lblOption}) (*column)(r).setVisible(true);
        }
    });
}

void frmPartyForm::modUpdateCharacterList() { kelmulUpdateCharacterList(); }

// Adds rows until each member has one and never unloads any. With three members and one row,
// UBound is 2, so rows 1 and 2 are loaded and miRowCount ends at 3. Making them visible is left to
// modUpdateStats.
void frmPartyForm::modShowRows() {
    const Integer last = static_cast<Integer>(gudtCharacters.UBound());
    while (last >= miRowCount) {
        const Integer n = miRowCount;
        for (auto* column : {&lblName, &lblHits, &lblSpells, &lblStatus, &lblOption}) {
            column->Load(n);
            // Placing a row by the live top and height of the one above keeps the spacing right
            // after the form has been scaled. Unscaled, row 1 goes to 15 + 210 = 225 and row 2 to
            // 435.
            vb::Label& above = (*column)(static_cast<Integer>(n - 1));
            (*column)(n).setTop(above.Top() + above.Height());
        }
        lblName(n).setForeColor(vb::vbBlack);
        lblHits(n).setForeColor(vb::vbBlack);
        // The name label is wide enough to cover the start of the hits, so the hits label is
        // brought to the front.
        lblHits(n).ZOrder();
        ++miRowCount;
    }
}

void frmPartyForm::modHighlightRow(Integer slot) {
    for (Integer r = 0; r < miRowCount; ++r) {
        lblName(r).setForeColor(vb::vbBlack);
        lblName(r).setFontBold(false);
        lblHits(r).setForeColor(vb::vbBlack);
    }
    // A slot outside the loaded rows, such as -1, leaves the list with no highlighted row.
    if (slot < 0 || slot >= miRowCount) return;
    lblName(slot).setForeColor(kActing);
    lblName(slot).setFontBold(true);
    lblHits(slot).setForeColor(kActing);
}

void frmPartyForm::lblName_Click(Integer Index) {
    if (Index != giActiveChar) kelmulSwitch(Index);
}

void frmPartyForm::lblName_DblClick(Integer Index) { kelmulSwitchChar(Index); }

// The row is chosen on the press, with either button, so the member is selected before the popup
// menu opens.
void frmPartyForm::lblName_MouseDown(Integer Index, Integer Button, Integer, Single, Single) {
    lblName_Click(Index);
    if (Button == vb::vbRightButton) frmMain->PopupMenu(frmMain->PartyWindowMenu);
}

// A drag starts when the pointer has really moved with a button held, since a move event can
// arrive with unchanged coordinates. The name label is dragged whichever column was pressed. The
// position is kept on moves without a button too, so the next press compares with a fresh one.
void frmPartyForm::lblName_MouseMove(Integer Index, Integer Button, Integer, Single X, Single Y) {
    if ((X != msngLastX || Y != msngLastY) && Button != 0) {
        lblName_Click(Index);
        lblName(Index).Drag(vb::vbBeginDrag);
    }
    msngLastX = X;
    msngLastY = Y;
}

namespace {

// The kind and slot a dragged control stands for; an entry of the item classes page stands for
// the carried item it names.
struct Dragged {
    std::string tag;
    // A party slot for "CHAR", a carried item's slot for "ITEM" and a position counted from 0 for
    // a bank tag; gold does not use it.
    Integer index;
};

Dragged whatIsDragged(vb::Control& source) {
    if (source.Tag() == "CLASSITEM") return {"ITEM", kelGetItemFromClass(source.Index())};
    return {source.Tag(), source.Index()};
}

// A banked item highlights by the same rule that lets it drop: any tag beginning with "BANK".
bool isBankTag(const std::string& tag) { return tag.rfind("BANK", 0) == 0; }

}  // namespace

// Dragged members get no highlight, only things that can be given.
void frmPartyForm::lblName_DragOver(Integer Index, vb::Control& Source, Single, Single, Integer State) {
    const Dragged d = whatIsDragged(Source);
    if (d.tag != "ITEM" && !isBankTag(d.tag) && d.tag != "GOLD") return;
    if (State == vb::vbEnter) lblName(Index).setBackColor(kDropHighlight);
    else if (State == vb::vbLeave) lblName(Index).setBackColor(kFrameBack);
}

void frmPartyForm::lblName_DragDrop(Integer Index, vb::Control& Source, Single, Single) {
    // Cleared first, so the highlight goes whichever way the drop ends below.
    lblName(Index).setBackColor(kFrameBack);
    const Dragged d = whatIsDragged(Source);
    Integer giver = giCurrentChar;
    Integer receiver = Index;
    vb::Long noGold = 0;
    if (isBankTag(d.tag)) {
        // Bank positions become negative slots: 0 turns into -1 and 4 into -5. That keeps them
        // apart from carried items, which are above 0, and from 0, which means no item. The checks
        // for combat and for dropping on the giver's own row come later and do not apply here.
        Integer bankSlot = static_cast<Integer>(-(d.index + 1));
        kelcharGive(giver, receiver, bankSlot, noGold);
        return;
    }
    if (d.tag == "ITEM" || d.tag == "GOLD") {
        if (inCombat()) {
            kelAddMessage("You cannot give items or gold during combat!");
            return;
        }
        if (Index == giver) return;
        if (d.tag == "ITEM") {
            // Carried slots start at 1, so zero or less names no item and nothing is given.
            if (d.index <= 0) return;
            Integer slot = d.index;
            kelcharGive(giver, receiver, slot, noGold);
            kelUpdateStoreWindow(CharDataRequest::Update);
        } else {
            // The whole purse, never more than the giver holds.
            Long gold = static_cast<Long>(vb::Int(gudtCharacters(giver).Gold.toDouble()));
            // Slot 0 marks a gift of gold alone, just as noGold marks a gift of an item alone.
            Integer noItem = 0;
            kelcharGive(giver, receiver, noItem, gold);
        }
        return;
    }
    if (leaderInDungeon() && inCombat()) {
        kelAddMessage("You cannot rearrange the party during combat!");
        return;
    }
    // The target row is chosen even if no exchange follows, as when a member is dropped on its own
    // row.
    lblName_Click(Index);
    if (d.tag == "CHAR" && d.index != Index) exchange(d.index, Index);
    // Read after the exchange, so the caption names whoever now stands in the active slot.
    if (leaderInDungeon()) kelSetDungeonCaption("Dungeon (" + gudtCharacters(giActiveChar).Name.trimmed() + ")");
}

// Swaps the queued actions along with the records, so each member keeps its own order.
// giCurrentChar follows its character: dragging row 2 onto row 0 while it is 2 makes it 0. The
// swap must come before the refreshes, which would otherwise show the old order.
void frmPartyForm::exchange(Integer s, Integer r) {
    std::swap(gudtCharacters(s), gudtCharacters(r));
    std::swap(gudtCombatActions(s), gudtCombatActions(r));
    if (giCurrentChar == r) giCurrentChar = s;
    else if (giCurrentChar == s) giCurrentChar = r;
    modUpdateCharacterList();
    kelcharStats(SheetForce::WhenActing, SheetSection::PartyLine);
    // Slot r now holds the member that was dragged, and it becomes the chosen one.
    if (gudtCharacters(0).DungeonLevel != 0) kelmulSwitch(r);
    else kelmulSwitchChar(r);
    // Row 0 is the leader, so an exchange touching it at either end changes the leader.
    if (s == 0 || r == 0) kelAddMessage("\"" + gudtCharacters(0).Name.trimmed() + "\" is now party leader!");
}

bool views::kelIsPartyWindowLoaded() { return frmParty.isLoaded(); }

void views::kelShowPartyWindow() { frmParty->Show(); }

// This and the functions below test instance() for null, so an update is dropped when the window
// does not exist instead of creating it.
void views::kelPartyShowRows() {
    if (frmPartyForm* f = frmParty.instance()) f->modShowRows();
}

void views::kelPartyUpdateStats() {
    if (frmPartyForm* f = frmParty.instance()) f->modUpdateStats();
}

void views::kelPartyHighlightRow(int slot) {
    if (frmPartyForm* f = frmParty.instance()) f->modHighlightRow(static_cast<Integer>(slot));
}

void views::kelUpdateInteractCharacters() {
    if (frmInteractForm* f = frmInteract.instance()) f->UpdateCharData("UPDATE");
}

}  // namespace keldar
