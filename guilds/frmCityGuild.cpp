/*
 * Runs the guild hall window, where the active character looks at guilds, joins one and makes
 * levels. miGuild is the guild on show, which a visit can set apart from the character's own
 * guild, while a level is made in the character's own. The display routines read the shared tables
 * afresh on each call, and the free functions that pass on a refresh do nothing while the window
 * is closed. modCheckEligibility switches the Make Level button on or off and modCheckMakeLevel
 * can only switch it off, so they must run in that order.
 */
#include "guilds/frmCityGuild.h"

#include <cmath>

#include "characters/companions.h"
#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "characters/identification.h"
#include "characters/item_slots.h"
#include "characters/party.h"
#include "characters/payment.h"
#include "characters/wording.h"
#include "charwindows/character_windows.h"
#include "charwindows/objects_window.h"
#include "charwindows/party_window.h"
#include "charwindows/popup_menu_commands.h"
#include "city/frmCityMain.h"
#include "guilds/frmGuildLog.h"
#include "guilds/frmLibrary.h"
#include "guilds/guild_crests.h"
#include "guilds/guild_joining.h"
#include "guilds/guild_log.h"
#include "guilds/guild_masters.h"
#include "guilds/guild_notices.h"
#include "guilds/guild_quests.h"
#include "guilds/guild_raises.h"
#include "guilds/guild_spells.h"
#include "guilds/hall_of_records.h"
#include "monsters/monster_lookups.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_scaling.h"
#include "shell/help_contexts.h"
#include "shell/key_handler.h"
#include "shell/message_line.h"
#include "shell/sound_effects.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::DefaultForm<frmCityGuildForm> frmCityGuild;

namespace {

using vb::Integer;

// The window's number among the saved window places. Loading, scaling, saving and leaving must all
// use the same one, or the window would take over another's place.
constexpr Integer kSlot = 12;
// Light texts: the hall's picture behind them is dark.
constexpr vb::Long kYellow = 0x0000FFFF;
// Colours hold blue, green and red from the high byte down, so the 0x0000FFFF above is green plus
// red, which is yellow.
constexpr vb::Long kWhite = 0x00FFFFFF;

// lblStatName and lblStat are designed with element 0 only; Form_Load adds elements 1 to 5. Join
// and Turn in Items start disabled and are switched on by checks in the code. Enter presses Make
// Level and Escape presses EXIT, through isDefault and isCancel.
const vb::FormDesign kDesign =
    vb::childForm("frmCityGuild", "Guilds", 5775, 3795)
        .helpContext(help_contexts::kGuildHall)
        .fixedDialog()
        .noControlBox()
        .keyPreviewOn()
        .withFont("MS Sans Serif", 8.25f, true)
        .controls({
            vb::image("imgBackground", -15, -15, 5805, 3825).stretched(),
            vb::label("lblWelcome", 45, 0, 5100, 405).centred().transparent().fore(kYellow).withFont("MS Sans Serif", 13.5f, true),
            vb::label("Label2", 150, 540, 1710, 195, "GuildMaster").index(1).transparent().fore(kWhite),
            // One pixel taller than designed: our font needs it inside the border.
            vb::label("lblGuildMaster", 150, 750, 3000, 255).border(),
            vb::label("Label2", 150, 1020, 1710, 210, "Stats Required").index(0).transparent().fore(kWhite),
            vb::label("lblStatName", 240, 1260, 390, 210, "Str").index(0).transparent().fore(kYellow).withFont("Courier New", 8.25f, true),
            vb::label("lblStat", 210, 1455, 375, 210).index(0).centred().transparent().fore(kWhite).withFont("Courier New", 8.25f, false),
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

// Str puts a blank in front of a number that is not negative, so 5 comes out as " 5"; Trim takes
// it off.
std::string num(long n) { return vb::Trim(vb::Str(n)); }
std::string money(const vb::Currency& c) { return FormatMoney(c, 0); }
// Drops trailing blanks, so that the name can be compared with the guild master's and put in
// quotes without a gap.
std::string nameOf(const Character& c) { return vb::RTrim(c.Name.str()); }

// The null test comes first because a form may have no active control.
bool isEditBox(const vb::Control* c) { return c && (c->is<vb::TextBox>() || c->is<vb::ComboBox>()); }


}  // namespace

void kelShowGuildWindow() {
    frmCityGuild->Show();
    frmCityGuild->ZOrder();
}

void kelCloseGuildWindow() { frmCityGuild.Unload(); }

// The loaded test comes first, so that a change in the character's data does not open the window
// by itself.
void kelUpdateGuildWindow(const std::string& request) {
    if (frmCityGuild.isLoaded()) frmCityGuild->UpdateCharData(request);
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

// The order matters: the stat labels must exist before modShowGuildInfo fills them, and the
// controls must be placed before kelScaleForm so that the added labels are scaled with the rest.
void frmCityGuildForm::Form_Load() {
    kelTakeWindowPlace(*this, kSlot, true);
    imgBackground.setPicture(kelServerPicture(902));
    miGuild = gudtCharacters(giActiveChar).Guild;
    // Each new label goes to the right edge of the one before, so the loop must run upwards. From
    // the designed 240 and a width of 390, the names stand at 630, 1020 and so on to 2190. A label
    // added this way starts hidden; the names are shown here and the values in modShowGuildInfo.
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
    // From here on RefreshParts answers; before this the labels it writes to did not all exist.
    mbShown = true;
    modShowGuildInfo();
    modLoadGuildList();
    modCheckEligibility();
    modCheckMakeLevel();
    kelScaleForm(*this, gudtWindowSlots(kSlot));
    kelApplyFonts(*this);
    kelKeepFormOnScreen(*this);
    if (modCheckInventory()) cmdTurnIn.setEnabled(true);
}

void frmCityGuildForm::Form_Activate() { kelSetCurrentForm(this); }

// The parts are bits and can be combined in one call. A request that comes before loading is done
// or after unloading has begun is dropped.
void frmCityGuildForm::RefreshParts(int parts) {
    if (!mbShown) return;
    if (parts & kGuildWindowInfo) modShowGuildInfo();
    if (parts & kGuildWindowEligibility) modCheckEligibility();
    if (parts & kGuildWindowList) modLoadGuildList();
}

void frmCityGuildForm::Form_Unload(Integer&) {
    // Cleared first, so that a refresh arriving while the window is being taken down is ignored.
    mbShown = false;
    kelcharSaveWindowPos(-1, kSlot, *this, true);
    kelLeaveWindowSlot(kSlot);
}

// With key preview on, the form sees a key before the control with the focus. In a text or combo
// box only the tab handling is tried, and other keys are left to the box for typing; elsewhere the
// key goes to the game's key handler. Setting KeyCode to 0 keeps a handled key from reaching the
// control.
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

// The request text is not looked at: everything is redrawn. The guild on show also goes back to
// the active character's own, which ends a visit and suits a change of active character.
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
    const NameEntry& master = gudtGuildMasters(miGuild);
    // The master is recognised by name. In the other case Str supplies the blank before the
    // number, so level 12 reads "(Level 12)".
    if (nameOf(gudtCharacters(giActiveChar)) == master.Name) lblGuildMaster.setCaption(" You are the GuildMaster");
    else if (!master.Name.empty()) lblGuildMaster.setCaption(" " + master.Name + " (Level" + vb::Str(master.Value) + ")");
    else lblGuildMaster.setCaption(" There is no GuildMaster");
}

// Lists only the guilds this character can join, so a row number is not a guild number. The
// guild's number is kept as the row's item data, which cmdVisit_Click reads back: if guild 1 is
// left out, row 1 stands for guild 2.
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

// A level of 1 or more in the guild on show means membership, and then race, alignment and stats
// are not tested again. For an outsider race and alignment are both reported if both fail, but low
// stats only once, however many fall short.
void frmCityGuildForm::modCheckEligibility() {
    const Character& c = gudtCharacters(giActiveChar);
    const GuildRecord& g = gudtGuilds(miGuild);
    std::string t;
    bool refused = false;
    if (c.Guilds(miGuild).Level >= 1) {
        t = std::string(c.Sex != 0 ? "Welcome, Sister." : "Welcome, Brother.") + "\r";
        cmdJoin.setCaption("Re-Acquaint");
    } else {
        if (!TestBit(c.Race, vb::Currency(static_cast<long>(g.RaceMask)))) {
            t += "We don't accept " + gudtRaces(c.Race).Name + "s!\r";
            refused = true;
        }
        if (!TestBit(c.Alignment, vb::Currency(static_cast<long>(g.AlignmentMask)))) {
            t += "You're " + gsAlignments(c.Alignment) + "!  Go away!\r";
            refused = true;
        }
        for (Integer s = 0; s <= 5; ++s)
            if (c.Stats(s) < g.MinStats(s)) {
                t += "Your natural stats are too low to join!";
                refused = true;
                break;
            }
        if (!refused) {
            cmdJoin.setCaption("Join");
            t = "Welcome, Visitor.";
        }
    }
    // Join is offered only for a guild other than the current one, so a member of several guilds
    // can go back to an earlier one. Make Level and Exp. Info concern the current guild and are
    // switched off during a visit elsewhere.
    cmdJoin.setEnabled(miGuild != c.Guild && !refused);
    const bool current = miGuild == c.Guild;
    cmdMake.setEnabled(current && kelcharCanLevelUp(giActiveChar));
    cmdInfo.setEnabled(current);
    lblWelcomeInfo.setCaption(t);
}

// Takes the button away when experience or gold is short, and never gives it back. Gold in hand
// and in the bank count together: 300 carried and 700 banked meet a price of 1000. The amounts are
// those of the active character, not of the guild being visited.
void frmCityGuildForm::modCheckMakeLevel() {
    const Character& c = gudtCharacters(giActiveChar);
    if (c.Experience < vb::Currency(static_cast<long>(kelcharGetExp(giActiveChar))) ||
        c.Gold + c.BankGold < vb::Currency(static_cast<long>(kelcharGetGold(giActiveChar))))
        cmdMake.setEnabled(false);
}

void frmCityGuildForm::cmdVisit_Click() {
    // With no row chosen the guild on show stays, and only the button is checked again.
    if (lstGuilds.ListIndex() >= 0) {
        miGuild = static_cast<Integer>(lstGuilds.ItemData(lstGuilds.ListIndex()));
        modShowGuildInfo();
        modCheckEligibility();
    }
    modCheckMakeLevel();
}

// Also called by modMakeLevel after a refusal for lack of experience or gold, to show the player
// what is needed. The figures and the quest come from the character's current guild.
void frmCityGuildForm::cmdInfo_Click() {
    const Character& c = gudtCharacters(giActiveChar);
    std::string t = "We require you to have " + money(vb::Currency(static_cast<long>(kelcharGetExp(giActiveChar)))) +
                    " experience to make the next level.\r";
    t += "You currently have " + money(c.Experience) + " experience.\r";
    t += "We also require " + money(vb::Currency(static_cast<long>(kelcharGetGold(giActiveChar)))) + " gold.\r";
    t += "You currently have " + money(c.Gold + c.BankGold) + " gold.\r";
    const CharGuild& q = c.Guilds(c.Guild);
    if (q.QuestKind > 0) {
        t += "\rYou have also been assigned a Quest to complete.\r";
        if (q.QuestKind == 1) {
            // When the lookup finds nothing, record 0 is used so that the table is not read at a
            // negative index.
            const Integer m = monFindByNumber(q.QuestTarget);
            t += "You must kill one " + vb::RTrim(gudtMonsters(m < 0 ? 0 : m).Name) + ".\r";
        } else if (q.QuestKind == 2) {
            const Integer i = kelFirstItemWithCode(q.QuestTarget);
            t += "You must return with one " + vb::RTrim(gudtItems(i < 0 ? 0 : i).Name) +
                 " and present it when making level.\r";
        }
        if (q.QuestDone != 0) t += "Your quest has been completed.";
    }
    vb::MsgBox(t, vb::vbInformation | vb::vbOKOnly, "Current Experience Information");
}

void frmCityGuildForm::cmdJoin_Click() { kelJoinGuild(miGuild); }

void frmCityGuildForm::cmdTurnIn_Click() { modTurnInItems(miGuild); }

void frmCityGuildForm::cmdLog_Click() {
    // The log window is told which guild to show through its Tag. It must be set before Show,
    // since a modal window holds up this code until it is closed.
    frmGuildLog->setTag(num(miGuild));
    frmGuildLog->Show(vb::vbModal);
}

void frmCityGuildForm::cmdLibrary_Click() { frmLibrary->Show(vb::vbModal); }

// Once the window is unloaded, the city window is made current before the focus is moved, as
// kelFocusCurrentForm works on whichever form is current.
void frmCityGuildForm::cmdExit_Click() {
    vb::Unload(*this);
    kelSetCurrentForm(frmCityMain.instance());
    kelFocusCurrentForm();
}

void frmCityGuildForm::cmdMake_Click() {
    kelGuard("FRMCTYG:cmdMake_Click", ".", [&] { modMakeLevel(); });
    // A level made is a save point: what it wrote in place (the guild log) reaches the disk.
    vb::syncWrittenFiles();
}

// Tries to raise the active character one level in its current guild. The checks come first, then
// payment, then the quest; with the quest met, the level is written and everything that depends on
// it is worked out. c and quest refer to the live record, so each change counts at once and an
// early return does not undo it.
void frmCityGuildForm::modMakeLevel() {
    Character& c = gudtCharacters(giActiveChar);
    const Integer g = c.Guild;
    const GuildRecord& guild = gudtGuilds(g);
    // The level before the raise. It is a copy, so it stays the old level after the record is
    // changed.
    const Integer L = c.Guilds(g).Level;
    const std::string name = nameOf(c);
    const std::string Q = "\"";
    if (L >= 999) {
        kelAddMessage("You cannot learn any more from this Guild.");
        return;
    }
    if (c.Experience < vb::Currency(static_cast<long>(kelcharGetExp(giActiveChar)))) {
        vb::MsgBox("You do not currently have enough experience to make a level.", vb::vbInformation | vb::vbOKOnly,
                   "Make Level");
        cmdInfo_Click();
        return;
    }
    vb::Long cost = kelcharGetGold(giActiveChar);
    // Paid before the quest is looked at: a refusal below keeps the gold.
    if (!kelcharPayGold(cost)) {
        vb::MsgBox("You currently do not have enough gold to make a level.", vb::vbInformation | vb::vbOKOnly,
                   "Make Level");
        cmdInfo_Click();
        return;
    }
    CharGuild& quest = c.Guilds(g);
    bool done = true;
    std::string text;
    if (quest.QuestKind == 1) {
        // A kill quest has nothing to hand over, so only the flag in the guild record is looked
        // at.
        if (quest.QuestDone == 0) {
            done = false;
            text = "Quest has not been completed!\r";
            const Integer m = monFindByNumber(quest.QuestTarget);
            if (m >= 0) text += "You must have defeated one " + vb::RTrim(gudtMonsters(m).Name) + ".";
        }
    } else if (quest.QuestKind == 2) {
        // The first match is kept unless a later one is unequipped, and the search runs through
        // all slots. With matches worn in slot 2 and loose in 5 and 9, slot 9 is taken; a worn one
        // is chosen only when none is loose.
        Integer match = -1;
        for (Integer s = 1; s <= 39; ++s) {
            const CharItem& it = c.Items(s);
            if (it.Item < 1 || gudtItems(it.Item).Code != quest.QuestTarget) continue;
            if (match < 0 || it.Equipped == 0) match = s;
        }
        if (match < 0) {
            done = false;
            text = "Quest has not been completed!\r";
            const Integer i = kelFirstItemWithCode(quest.QuestTarget);
            if (i >= 0) text += "You must return with one " + vb::RTrim(gudtItems(i).Name) + ".";
        } else {
            // Choosing No ends the attempt here, with the item kept and the quest still open.
            if (c.Items(match).Equipped == 1 &&
                vb::MsgBox("We see that you are currently using the Item that we require from you to make a level.  Is "
                           "this the item you wish to turn in?",
                           vb::vbQuestion | vb::vbYesNo) == vb::vbNo)
                return;
            // Counters(4) goes up for an item handed in for a quest, and Counters(3) below for a
            // creature.
            c.Counters(4) = c.Counters(4) + vb::Currency(1);
            kelcharRemoveItem(giActiveChar, match);
            kelAddMessage("GUILD: We have taken the item for which you were quested for from your person.");
        }
    } else if (quest.QuestKind == 3) {
        Integer match = -1;
        for (Integer k = 0; k <= 3 && match < 0; ++k) {
            const CharCompanion& comp = c.Companions(k);
            if (comp.Monster >= 0 && gudtMonsters(comp.Monster).Code == quest.QuestTarget) match = k;
        }
        // A companion without hits is refused before anything about it is changed, so it stays in
        // its slot.
        if (match >= 0 && c.Companions(match).Hits == 0) {
            kelAddMessage("GUILD: We don't take dead quests!");
            return;
        }
        if (match < 0) {
            done = false;
            text = "Quest has not been completed!\r";
            const Integer m = monFindByNumber(quest.QuestTarget);
            if (m >= 0) text += "You must have returned with one " + vb::RTrim(gudtMonsters(m).Name) + " as a companion.";
        } else {
            c.Counters(3) = c.Counters(3) + vb::Currency(1);
            // Monster -1 empties the slot; the companion display is redrawn afterwards so that it
            // shows the change.
            c.Companions(match).Monster = -1;
            kelcharShowCompanions(giActiveChar);
            kelAddMessage("GUILD: We have taken the creature for which you were quested from your company.");
        }
    }
    if (!done) {
        // Forfeiting is offered only once experience has reached PinExperience; below that the
        // player is just told what is missing.
        if (c.Experience < vb::Currency(static_cast<long>(c.PinExperience))) {
            vb::MsgBox(text, vb::vbExclamation | vb::vbOKOnly, "MAKE LEVEL");
            return;
        }
        if (modCheckQuest(0) == -1) {
            vb::MsgBox(text + "\r\rEven though you are pinned, we cannot allow you to forfeit this quest since it is required "
                              "by the guild to prove your abilities.\r\rReturn when your quest has been completed.",
                       vb::vbInformation | vb::vbOKOnly, "Make Level");
            return;
        }
        if (vb::MsgBox(text + "\r\rSince you are pinned and have not yet completed your quest, you are given the "
                              "opportunity of filing for forfeit.  Do you wish to do so?",
                       vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation, "Make Level") != vb::vbYes)
            return;
        // The loss is the natural logarithm of L + 1, rounded down, so it grows slowly. At level
        // 20 it is 3, leaving 17; at level 7 it is 2, leaving 5; at level 1 it is 0. Both
        // questions have No as the default button, so Enter alone does not forfeit.
        const Integer r = static_cast<Integer>(vb::Int(vb::Log(L + 1.0)));
        const std::string to = num(L - r);
        if (vb::MsgBox("If you forfeit this quest, you will be reduced to level " + to + ".  This means that you will lose "
                           "any attack, defense, abilities and other guild bonuses given to you within the levels you have "
                           "made since you were level " + to + ".\r\rOnce you forfeit, it is done.\r\rDo you wish to "
                           "forfeit your quest?",
                       vb::vbYesNo | vb::vbDefaultButton2 | vb::vbInformation, "forfeit Quest") == vb::vbYes) {
            Integer guildArg = g, levels = r;
            modForfeitQuest(guildArg, levels);
        }
        // No level is made on this path, whether the quest was forfeited or not.
        return;
    }
    modCheckQuest(2);
    // The title must be read before the level is written, as the comparison below finds a new
    // title only by its difference from this one.
    const std::string oldTitle = kelcharGetTitle(giActiveChar);
    // The stored level is still L at this point, so the new level is passed in.
    modGetNewSpellsLearned(g, static_cast<Integer>(L + 1));
    const Integer N = static_cast<Integer>(L + 1);
    c.Guilds(g).Level = N;
    const std::string title = kelcharGetTitle(giActiveChar);
    if (title != oldTitle) {
        kelAddMessage(vb::UCase(guild.Name) + "'S GUILD: " + kelcharYouWere(giActiveChar) + " appointed the title of " + Q +
                      title + Q + " for reaching Level " + num(N) + ".");
        kelcharWriteGuildLogEntry(g, Q + name + Q + " was appointed the title of " + Q + title + Q + " for reaching Level " +
                                         num(N) + ".");
    }
    // Hits grow only when the new level is higher than the character's level in every other guild,
    // and a tie does not count. With level 12 elsewhere, reaching 12 here adds none and reaching
    // 13 does. This keeps hits from being earned again for the same levels in guild after guild.
    bool best = true;
    for (Integer j = 0; j < giNumGuilds; ++j)
        if (j != g && c.Guilds(j).Level >= N) best = false;
    if (best && N <= guild.LevelLimit) {
        // Two draws in three add a bonus to the guild's fixed gain. With HitsPerLevel 10 the bonus
        // is 1 or 2, so the level brings 10 to 12 before the part that depends on Stats(3).
        const Integer k = static_cast<Integer>(vb::Int(vb::Rnd() * 3) + 1);
        if (k == 1 || k == 2) c.MaxHits = static_cast<Integer>(c.MaxHits + vb::Int(guild.HitsPerLevel * vb::Rnd() / 5) + 1);
        c.MaxHits = static_cast<Integer>(c.MaxHits + guild.HitsPerLevel);
        // The bonus needs a value above 16 and a level below the limit, not at it. A value of 20
        // adds 1 to 4.
        if (c.Stats(3) > 16 && N < guild.LevelLimit)
            c.MaxHits = static_cast<Integer>(c.MaxHits + vb::Int((c.Stats(3) - 16) * vb::Rnd()) + 1);
    } else if (best) {
        // Past the limit the gain is a fixed amount, with no draw.
        c.MaxHits = static_cast<Integer>(c.MaxHits + guild.HitsAfterLimit);
    }
    // The cap comes before the refill, so current hits cannot exceed it. The refill happens even
    // when the maximum did not grow.
    if (c.MaxHits > 999) c.MaxHits = 999;
    c.Hits = c.MaxHits;
    kelGuildRaiseSchedule(g, N);
    kelGuildAttackCountStep(g, N);
    kelcharStats(0, 50);
    for (Integer q = 0; q <= 9; ++q) kelcharShowBuffer(q);
    kelmulUpdatePartyStats();
    kelPlayWave(53);
    if (kelIsPartyWindowLoaded()) kelPartyUpdateStats();
    vb::MsgBox("Congratulations!\rYou are now Level " + num(N) + "!", vb::vbInformation | vb::vbOKOnly, "MAKE LEVEL");
    // The level is already raised, so these amounts are for the one after it. Without this the
    // button would stay on when the next level cannot yet be had.
    if (c.Experience < vb::Currency(static_cast<long>(kelcharGetExp(giActiveChar))) ||
        c.Gold + c.BankGold < vb::Currency(static_cast<long>(kelcharGetGold(giActiveChar))))
        cmdMake.setEnabled(false);
    // A disabled button cannot hold the focus, so it moves to EXIT. SetFocus can fail when a
    // control cannot take the focus, and that must not stop the rest of the level.
    if (!cmdMake.Enabled()) kelResumeNext([&] { cmdExit.SetFocus(); });
    for (Integer s = 0; s <= 39; ++s) {
        CharItem& it = c.Items(s);
        if (it.Item < 1) continue;
        const Integer v = kelcharItemIDLevel(giActiveChar, it.Item);
        // A lower IDLevel is the better one here: a result of 1 replaces a stored 2, while an
        // equal or higher result changes nothing. An item is therefore announced only when more
        // has become known about it.
        if (v >= it.IDLevel) continue;
        it.IDLevel = v;
        kelAddMessage("With your increased Perception, you have identified Item #" + num(s + 1) + " as: " +
                      kelItemName(it.Item, v, it.Alignment, it.Charges));
        kelcharShowItem(giActiveChar, 0, s);
        kelcharRecordItemFind(giActiveChar, it.Item, v, -1, 0);
    }
    // Renewed after the level is written, because the next attempt compares experience with this
    // value to decide whether forfeiting is offered.
    c.PinExperience = kelcharGetPinExp(giActiveChar);
    kelGuildMasterTakeover(giActiveChar, g, N);
    for (Integer category : {9, 10, 11})
        kelhalCheckRecord(category, giActiveChar, vb::Currency(static_cast<long>(kelhalGetIndexValue(category, giActiveChar, 0))));
    // The list shows the character's level beside each guild's name, so it is rebuilt to show the
    // new one.
    modLoadGuildList();
    kelcharFillSpellClasses();
    kelRepaintShownSheetPage();
    kelGuildQuestAfterLevel(giActiveChar, g, N);
}

}  // namespace keldar

namespace keldar::views {

// The pointer is null when there is no window, so a refresh request does not create one.
void kelRefreshGuildWindow(int parts) {
    if (frmCityGuildForm* guild = frmCityGuild.instance()) guild->RefreshParts(parts);
}

}  // namespace keldar::views
