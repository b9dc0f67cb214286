/*
 * Runs the tavern window: a news list, a bounty list and one text box that shows the full text of
 * whichever entry was clicked. Opening lists the newest news at once, and a timer adds older
 * entries one per tick so that a long file does not hold up the window. News rows carry their
 * entry number as item data, while bounty rows match the indexes of gudtBounties directly. Closing
 * the window saves the acting character.
 */
#include "guilds/windows/frmCityTavern.h"

#include "characters/game_flow.h"
#include "characters/game_state.h"
#include "charwindows/character_windows.h"
#include "city/windows/city_windows.h"
#include "city/windows/frmCityMain.h"
#include "guilds/bounty_list.h"
#include "guilds/bounty_rewards.h"
#include "guilds/news.h"
#include "platform/forms/dialogs.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/help_contexts.h"
#include "shell/message_line.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/error_reporter.h"

namespace keldar {

vb::DefaultForm<frmCityTavernForm> frmCityTavern;

namespace {

using vb::Integer;

constexpr Integer kSlot = 7;
// How many entries the opening itself reads; the timer brings the others.
constexpr Integer kNewsAtOnce = 11;
constexpr Integer kNewsCut = 50;

vb::ControlDesign title(vb::ControlDesign d, vb::Long colour) {
    return d.fore(colour).centred().transparent().withFont("MS Sans Serif", 8.25f, true);
}

// The button indexes 0 and 2 are the ones cmdCommand_Click tests. The timer is designed switched
// off and is started by modLoadNews only when entries remain.
const vb::FormDesign kDesign =
    vb::childForm("frmCityTavern", "The Tavern", 7590, 3930)
        .helpContext(help_contexts::kTavern)
        .fixedSingle()
        .noControlBox()
        .keyPreviewOn()
        .controls({
            title(vb::label("lblNews", 120, 30, 2550, 225, "News!"), vb::vbWhite),
            // The lines run on over more rows: a news line or a bounty is wider than its list.
            vb::listBox("lstNews", 195, 345, 2625, 1035).wraps(),
            title(vb::label("lblBounties", 90, 1620, 2565, 300, "Bounties"), vb::vbBlack),
            vb::listBox("lstBounty", 195, 1860, 2610, 1230).wraps(),
            title(vb::label("lblLabel", 4380, 30, 2565, 255, "Additional Information"), vb::vbWhite).index(2),
            vb::textBox("txtInfo", 4320, 330, 2625, 3000).multiLined(vb::vbVertical).readOnly(),
            vb::button("cmdCommand", 60, 3420, 1350, 360, "&Turn in Bounty").index(0).isDefault(),
            vb::button("cmdCommand", 6105, 3435, 1350, 360, "E&xit")
                .index(2)
                .isCancel()
                .withFont("MS Sans Serif", 8.25f, true),
            vb::timer("timLoadNews", 250, false),
            vb::image("imgBackground", 0, -15, 7605, 4005).stretched(),
        });

// Having no bounties is kept as a single element 0 with Kind -1, so the array's size alone would
// count 1. Code that uses a row as a bounty asks this first.
bool emptyList() { return gudtBounties.UBound() == 0 && gudtBounties(0).Kind == -1; }

}  // namespace

frmCityTavernForm::frmCityTavernForm() : vb::Form(kDesign) {
    cmdCommand.Click = [this](Integer Index) { cmdCommand_Click(Index); };
    lstNews.Click = [this] { lstNews_Click(); };
    lstBounty.Click = [this] { lstBounty_Click(); };
    timLoadNews.Tick = [this] { timLoadNews_Timer(); };
}

void frmCityTavernForm::Form_Load() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    imgBackground.setPicture(kelServerPicture(904));
    imgBackground.ZOrder(vb::vbSendToBack);
    kelTakeWindowPlace(*this, kSlot, true, true);
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    kelKeepFormOnScreen(*this);
    kelApplyFonts(*this);
    kelcharUpdatePlayTime();
    vb::Screen.setMousePointer(vb::vbDefault);
    // Comes before the list and the count are drawn, so both show the bounties as this check
    // leaves them.
    kelCheckBounty();
    modLoadBounties();
    modLoadNews();
    modShowBountyCount();
}

void frmCityTavernForm::Form_Activate() { kelSetCurrentForm(this); }

void frmCityTavernForm::Form_Unload(Integer&) {
    // Stopped first, so that no tick adds a line to a window that is closing.
    timLoadNews.setEnabled(false);
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
    kelcharSave(giActiveChar);
}

void frmCityTavernForm::modShowBountyCount() {
    const long n = emptyList() ? 0 : static_cast<long>(gudtBounties.size());
    lblBounties.setCaption("Bounties (" + std::to_string(n) + " Entries)");
}

// The age in front counts towards the 50 characters: "(Today) " takes 8 and leaves 42 for the
// text. The entry number is stored because row 0 holds the newest entry, not entry 1.
void frmCityTavernForm::addNewsLine(Integer entry) {
    std::string line = vb::Left(kelReadNewsEntry(entry), kNewsCut);
    if (static_cast<Integer>(line.size()) == kNewsCut) line += "...";
    lstNews.AddItem(line);
    lstNews.setItemData(lstNews.NewIndex(), entry);
}

void frmCityTavernForm::modLoadNews() {
    miNewsCount = kelGetNumNewsEntries();
    if (miNewsCount < 1) {
        lstNews.AddItem("<ERROR! NO NEWS!>");
        lstNews.setEnabled(false);
        return;
    }
    // With 30 entries first is 20, so 30 down to 20 are listed now and the timer goes on from 19.
    // With 5 entries first is held at 1 and no timer is needed.
    const Integer first = miNewsCount - (kNewsAtOnce - 1) < 1 ? Integer(1) : Integer(miNewsCount - (kNewsAtOnce - 1));
    for (Integer k = miNewsCount; k >= first; --k) addNewsLine(k);
    miLastNews = first;
    lstNews.setListIndex(0);
    if (first > 1) {
        timLoadNews.setEnabled(true);
        lblNews.setCaption("News! (Loading...)");
    }
}

// miLastNews is the oldest entry already listed, so it is lowered before use. If loading stopped
// at 3, two ticks add entries 2 and 1, and the third reaches 0, restores the title and stops the
// timer.
void frmCityTavernForm::timLoadNews_Timer() {
    miLastNews = static_cast<Integer>(miLastNews - 1);
    if (miLastNews < 1) {
        lblNews.setCaption("News!");
        timLoadNews.setEnabled(false);
        return;
    }
    addNewsLine(miLastNews);
}

void frmCityTavernForm::lstNews_Click() {
    if (lstNews.ListIndex() < 0) return;
    txtInfo.setText(kelReadNewsEntry(static_cast<Integer>(lstNews.ItemData(lstNews.ListIndex()))));
}

// Bounties are added in array order without gaps, which lets the click handlers use the row as the
// index. The "<NONE>" row stands for no bounty, so the list is disabled with it.
void frmCityTavernForm::modLoadBounties() {
    lstBounty.Clear();
    if (emptyList()) {
        lstBounty.AddItem("<NONE>");
        lstBounty.setEnabled(false);
        return;
    }
    lstBounty.setEnabled(true);
    kelTry(
        [&] {
            for (long i = 0; i <= gudtBounties.UBound(); ++i) lstBounty.AddItem(kelBountyLine(gudtBounties(i)));
        },
        [](const vb::Error& e) { kelAddMessage(kelErrorText(e, "FRMCITYTAVERN:modLoadBounties", "!")); });
}

void frmCityTavernForm::lstBounty_Click() {
    const Integer i = lstBounty.ListIndex();
    // Leaves out no selection, the "<NONE>" row and a row beyond the present end of the array.
    if (i < 0 || emptyList() || i > gudtBounties.UBound()) return;
    const Bounty& b = gudtBounties(i);
    std::string text = b.Text;
    if (!b.CompletedBy.empty()) text += "\r\n\r\nAlready completed by " + b.CompletedBy;
    txtInfo.setText(text);
}

void frmCityTavernForm::cmdCommand_Click(Integer Index) {
    kelGuard("FRMCITYTAVERN:cmdCommand_Click", "!", [&] {
        if (Index == 0) {
            const Integer i = lstBounty.ListIndex();
            // Leaves only the guarded body; with nothing selected neither list nor count is
            // touched.
            if (i < 0 || emptyList()) return;
            // The rows are rebuilt only when the turn-in reports true, but the count is redrawn
            // either way.
            if (kelTurnInBounty(i)) modLoadBounties();
            modShowBountyCount();
        } else if (Index == 2) {
            // Unloading runs Form_Unload, so the character is saved before the city gets the
            // focus.
            vb::Unload(*this);
            kelSetCurrentForm(frmCityMain.instance());
            kelFocusCurrentForm();
        }
    });
}

void frmCityTavernForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) { kelCityWindowKeyDown(*this, KeyCode, Shift); }

}  // namespace keldar
