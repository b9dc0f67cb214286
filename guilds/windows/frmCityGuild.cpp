/*
 * Runs the guild window around miGuild, the guild being looked at. It starts as the acting
 * character's own guild, changes when a listed guild is visited, and goes back to the own guild in
 * UpdateCharData. The private mod procedures redraw details, list and buttons from the game
 * tables, and the load, update, refresh and visit handlers call the ones they need.
 * modCheckEligibility must come before modCheckMakeLevel, since the first can enable Make Level
 * and the second only disables it.
 */
#include "guilds/windows/frmCityGuild.h"

#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "characters/payment.h"
#include "charwindows/character_windows.h"
#include "city/windows/frmCityMain.h"
#include "guilds/guild_joining.h"
#include "guilds/guild_masters.h"
#include "guilds/guild_notices.h"
#include "guilds/guild_spells.h"
#include "guilds/make_level.h"
#include "guilds/windows/frmGuildLog.h"
#include "guilds/windows/frmLibrary.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::DefaultForm<frmCityGuildForm> frmCityGuild;

namespace {

using vb::Integer;

// The same slot number takes the window's place, scales it, saves its position and frees the slot,
// so these calls must agree on it.
constexpr Integer kSlot = 12;
// Light texts: the hall's picture behind them is dark.
constexpr vb::Long kYellow = 0x0000FFFF;
constexpr vb::Long kWhite = 0x00FFFFFF;

// Only element 0 of lblStatName and lblStat is designed; Form_Load makes elements 1 to 5 from it.
// Join and Turn in Items start disabled until the load has checked the character.
const vb::FormDesign kDesign =
    vb::childForm("frmCityGuild", "Guilds", 5775, 3795)
        .helpContext(help_contexts::kGuildHall)
        .fixedDialog()
        .noControlBox()
        .keyPreviewOn()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::image("imgBackground", -15, -15, 5805, 3825).stretched(),
            vb::label("lblWelcome", 45, 0, 5100, 405)
                .centred()
                .transparent()
                .fore(kYellow)
                .withFont("MS Sans Serif", 13.5f, true),
            vb::label("Label2", 150, 540, 1710, 195, "GuildMaster").index(1).transparent().fore(kWhite),
            // One pixel taller than designed: our font needs it inside the border.
            vb::label("lblGuildMaster", 150, 750, 3000, 255).border(),
            vb::label("Label2", 150, 1020, 1710, 210, "Stats Required").index(0).transparent().fore(kWhite),
            vb::label("lblStatName", 240, 1260, 390, 210, "Str")
                .index(0)
                .transparent()
                .fore(kYellow)
                .withFont("Courier New", 8.25f, true),
            vb::label("lblStat", 210, 1455, 375, 210)
                .index(0)
                .centred()
                .transparent()
                .fore(kWhite)
                .withFont("Courier New", 8.25f, false),
            vb::label("lblWelcomeInfo", 150, 1860, 3000, 600).centred().transparent().wraps().fore(kWhite),
            vb::label("Label2", 3360, 540, 1710, 195, "Guilds").index(2).transparent().fore(kWhite),
            vb::listBox("lstGuilds", 3345, 750, 1755, 1815),
            vb::button("cmdMake", 165, 2535, 1450, 300, "&Make Level").isDefault(),
            vb::button("cmdInfo", 1710, 2535, 1450, 300, "Exp. &Info"),
            vb::button("cmdJoin", 165, 2850, 1455, 300, "&Join").disabled(),
            vb::button("cmdLog", 1710, 2850, 1455, 300, "&Read Guild Log"),
            vb::button("cmdVisit", 3360, 2835, 1755, 285, "&Visit"),
            vb::button("cmdLibrary", 165, 3180, 1455, 300, "Visit &Library"),
            vb::button("cmdTurnIn", 1695, 3180, 1470, 300, "&Turn in Items").disabled(),
            vb::button("cmdExit", 4035, 3165, 1080, 315, "E&XIT").isCancel(),
        });

// Str puts a blank before a number that is not negative, so 7 would be " 7"; Trim leaves "7".
std::string num(long n) { return vb::Trim(vb::Str(n)); }
std::string nameOf(const Character& c) { return vb::RTrim(c.Name.str()); }

// A form without an active control passes null here, which counts as no edit box.
bool isEditBox(const vb::Control* c) { return c && (c->is<vb::TextBox>() || c->is<vb::ComboBox>()); }

}  // namespace

void kelShowGuildWindow() {
    frmCityGuild->Show();
    frmCityGuild->ZOrder();
}

void kelCloseGuildWindow() { frmCityGuild.Unload(); }

void kelUpdateGuildWindow(CharDataRequest request) {
    // The test comes first because going through frmCityGuild-> is also how kelShowGuildWindow
    // gets a window that is not there yet.
    if (frmCityGuild.isLoaded()) frmCityGuild->UpdateCharData(kelCharDataWord(request));
}

frmCityGuildForm::frmCityGuildForm() : vb::Form(kDesign) {
    cmdMake.Click = [this] { cmdMake_Click(); };
    cmdInfo.Click = [this] { cmdInfo_Click(); };
    cmdJoin.Click = [this] { cmdJoin_Click(); };
    cmdLog.Click = [this] { cmdLog_Click(); };
    cmdVisit.Click = [this] { cmdVisit_Click(); };
    cmdLibrary.Click = [this] { cmdLibrary_Click(); };
    cmdTurnIn.Click = [this] { cmdTurnIn_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
}

void frmCityGuildForm::Form_Load() {
    kelTakeWindowPlace(*this, kSlot, true);
    imgBackground.setPicture(kelServerPicture(902));
    miGuild = gudtCharacters(giActiveChar).Guild;
    // Each label starts where its left neighbour ends, so the loop must run upwards. The names
    // stand at 240, 630, 1020 and so on, in steps of the designed width 390; the values step by
    // 375 from 210.
    for (Integer i = 1; i <= 5; ++i) {
        lblStatName.Load(i);
        lblStat.Load(i);
        lblStatName(i).ZOrder();
        lblStat(i).ZOrder();
        lblStatName(i).setCaption(vb::Left(gsStatNames(i), 3));
        lblStatName(i).setVisible(true);
        lblStatName(i).setLeft(lblStatName(i - 1).Left() + lblStatName(i - 1).Width());
        lblStat(i).setLeft(lblStat(i - 1).Left() + lblStat(i - 1).Width());
    }
    // From here on RefreshParts may draw; before this the labels 1 to 5 that modShowGuildInfo
    // fills did not all exist.
    mbShown = true;
    modShowGuildInfo();
    modLoadGuildList();
    modCheckEligibility();
    modCheckMakeLevel();
    // Scaling waits until the added labels are made and placed in design measures, so that they
    // are part of the form it works on.
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    // The one place in this class that enables Turn in Items; visiting a guild or refreshing parts
    // leaves the button as it is.
    if (modCheckInventory()) cmdTurnIn.setEnabled(true);
}

void frmCityGuildForm::Form_Activate() { kelSetCurrentForm(this); }

// parts is a set of bits, so several can be asked for at once. The button check stays last, as the
// eligibility part may have enabled Make Level again. Unlike UpdateCharData, this keeps the
// visited guild.
void frmCityGuildForm::RefreshParts(int parts) {
    if (!mbShown) return;
    if (parts & kGuildWindowInfo) modShowGuildInfo();
    if (parts & kGuildWindowEligibility) modCheckEligibility();
    if (parts & kGuildWindowList) modLoadGuildList();
    if (parts & kGuildWindowMakeButton) {
        modCheckMakeLevel();
        // A disabled button cannot keep the focus, so it goes to Exit.
        if (!cmdMake.Enabled()) kelResumeNext([this] { cmdExit.SetFocus(); });
    }
}

// Clearing mbShown first makes a refresh that arrives during closing do nothing. The position is
// saved while the window still holds its slot.
void frmCityGuildForm::Form_Unload(Integer&) {
    mbShown = false;
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
}

// With an edit box active only the Tab handling is tried, and other keys are left to the box. A
// key that was handled is zeroed, so the control does not act on it as well.
void frmCityGuildForm::Form_KeyDown(Integer& KeyCode, Integer& Shift) {
    kelResumeNext([&] {
        if (isEditBox(ActiveControl())) {
            if (kelcharProcessTabKey(KeyCode, Shift)) {
                KeyCode = 0;
                Shift = 0;
            }
            return;
        }
        kelcharProcessKey(KeyCode, Shift);
    });
}

// The argument is ignored: whatever changed, everything is redrawn. Any visit ends here, because
// miGuild returns to the acting character's guild. The result is always 0.
Integer frmCityGuildForm::UpdateCharData(const std::string&) {
    miGuild = gudtCharacters(giActiveChar).Guild;
    modShowGuildInfo();
    modLoadGuildList();
    modCheckEligibility();
    modCheckMakeLevel();
    return 0;
}

void frmCityGuildForm::modShowGuildInfo() {
    const GuildRecord& g = gudtGuilds(miGuild);
    lblWelcome.setCaption("Welcome to the " + g.Name + "'s guild!");
    for (Integer i = 0; i <= 5; ++i) {
        lblStat(i).setCaption(num(g.MinStats(i)));
        lblStat(i).setVisible(true);
    }
    // Names are compared with the character's trailing padding removed. The acting character's own
    // mastership is tested before the other cases, and an empty name means the post is vacant. Str
    // brings its own blank, so level 12 reads "(Level 12)".
    const NameEntry& master = gudtGuildMasters(miGuild);
    if (nameOf(gudtCharacters(giActiveChar)) == master.Name) lblGuildMaster.setCaption(" You are the GuildMaster");
    else if (!master.Name.empty())
        lblGuildMaster.setCaption(" " + master.Name + " (Level" + vb::Str(master.Value) + ")");
    else lblGuildMaster.setCaption(" There is no GuildMaster");
}

// Guilds the character cannot join are skipped, so a row number is not a guild number. The guild
// number is kept as the row's item data: if only guilds 0 and 2 qualify, row 1 carries 2. A level
// of 1 or more follows the name, as in "(3)".
void frmCityGuildForm::modLoadGuildList() {
    const Character& c = gudtCharacters(giActiveChar);
    lstGuilds.Clear();
    for (Integer g = 0; g < giNumGuilds; ++g) {
        if (!kelcharCanJoinGuild(g, giActiveChar)) continue;
        std::string entry = gudtGuilds(g).Name;
        if (c.Guilds(g).Level >= 1) entry += " (" + num(c.Guilds(g).Level) + ")";
        lstGuilds.AddItem(entry);
        lstGuilds.setItemData(lstGuilds.NewIndex(), g);
    }
}

// Joining needs a guild other than the current one and no refusal, while Make Level and Exp. Info
// need the current one, so Join is never enabled together with them. An empty joinCaption keeps
// the button's earlier caption.
void frmCityGuildForm::modCheckEligibility() {
    const Character& c = gudtCharacters(giActiveChar);
    const GuildWelcome w = kelGuildWelcome(giActiveChar, miGuild);
    if (!w.joinCaption.empty()) cmdJoin.setCaption(w.joinCaption);
    cmdJoin.setEnabled(miGuild != c.Guild && !w.refused);
    const bool current = miGuild == c.Guild;
    cmdMake.setEnabled(current && kelcharCanLevelUp(giActiveChar));
    cmdInfo.setEnabled(current);
    lblWelcomeInfo.setCaption(w.text);
}

void frmCityGuildForm::modCheckMakeLevel() {
    if (!kelcharCanLevelUp(giActiveChar)) cmdMake.setEnabled(false);
}

// Without a selected row ListIndex is negative and the visited guild stays. The list is not
// rebuilt, since its rows depend on the character and not on miGuild.
void frmCityGuildForm::cmdVisit_Click() {
    if (lstGuilds.ListIndex() >= 0) {
        miGuild = static_cast<Integer>(lstGuilds.ItemData(lstGuilds.ListIndex()));
        modShowGuildInfo();
        modCheckEligibility();
    }
    modCheckMakeLevel();
}

void frmCityGuildForm::cmdInfo_Click() { kelShowLevelRequirements(giActiveChar); }

void frmCityGuildForm::cmdJoin_Click() { kelJoinGuild(miGuild); }

void frmCityGuildForm::cmdTurnIn_Click() { modTurnInItems(miGuild); }

// The log window is told its guild through its Tag, as text. This must precede Show, because a
// modal Show returns only when the window is closed.
void frmCityGuildForm::cmdLog_Click() {
    frmGuildLog->setTag(num(miGuild));
    frmGuildLog->Show(vb::vbModal);
}

void frmCityGuildForm::cmdLibrary_Click() { frmLibrary->Show(vb::vbModal); }

// The window goes first, then the city becomes the current form, and only then is the current form
// given the focus. Nothing after the Unload uses this form's members.
void frmCityGuildForm::cmdExit_Click() {
    vb::Unload(*this);
    kelSetCurrentForm(frmCityMain.instance());
    kelFocusCurrentForm();
}

void frmCityGuildForm::cmdMake_Click() {
    kelGuard("FRMCTYG:cmdMake_Click", ".", [] { kelMakeLevel(); });
    // A level made is a save point: what it wrote in place (the guild log) reaches the disk.
    vb::syncWrittenFiles();
}

}  // namespace keldar

namespace keldar::views {

// instance() is null while there is no window, so a refresh never opens one.
void kelRefreshGuildWindow(int parts) {
    if (frmCityGuildForm* guild = frmCityGuild.instance()) guild->RefreshParts(parts);
}

}  // namespace keldar::views
