/*
 * Guides the player through making one character, writing most choices straight into
 * gudtCharacters(0) as they are made. Picking a race comes first in effect: it sets the statistic
 * bounds, the points to spend and the permitted alignments, and the statistic panels do nothing
 * before it. Each later change of alignment or statistics recomputes the guild list. Saving runs
 * the checks, asks for a password, fills in the rest of the record, stores it and closes the
 * window. Leaving by Exit or failing to store blanks the name in slot 0.
 */
#include "charwindows/frmCreateChar.h"

#include "characters/attack_defence.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/guild_costs.h"
#include "characters/payment.h"
#include "charwindows/question_dialog.h"
#include "guilds/guild_log.h"
#include "guilds/hall_of_records.h"
#include "platform/help/winhelp.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/form_scaling.h"
#include "shell/frmMain.h"
#include "shell/help_contexts.h"
#include "shell/window_layout.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/password_hash.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::DefaultForm<frmCreateCharForm> frmCreateChar;

namespace {

using vb::Integer;
using vb::Single;

constexpr vb::Long kYellow = 0x0000FFFF;
constexpr vb::Long kInk = 0x00202020;
constexpr vb::Long kDarkBlue = 0x00800000;

constexpr vb::Long kStrip = 0x00404040;

// A yellow heading on a dark strip as wide as what it heads, so it reads on the pale tile.
vb::ControlDesign heading(Integer index, Single left, Single top, Single width, const char* caption) {
    return vb::label("lblHeading", left, top, width, 240, caption).index(index).fore(kYellow).back(kStrip).centred();
}

// One statistic row of picStats: its name, the race's bounds and the panel holding its value.
void statRow(std::vector<vb::ControlDesign>& specs, Integer i, const char* name) {
    // Rows start at 75 and lie 315 apart, so row 5 begins at 75 + 5 * 315 = 1650. The points row
    // built in makeDesign uses the same formula with 6 and must follow any change here.
    const Single top = static_cast<Single>(75 + i * 315);
    specs.push_back(
        vb::label("lblStatName", 120, top + 45, 1485, 240, name).index(i).in("picStats").fore(kInk).transparent());
    specs.push_back(
        vb::label("lblStatInfo", 1605, top + 45, 840, 240).index(i).in("picStats").fore(kDarkBlue).transparent());
    specs.push_back(vb::label("pnlPanel", 2490, top, 735, 300)
                        .index(i)
                        .in("picStats")
                        .border()
                        .centred()
                        .withFont("MS Sans Serif", 9.75f, true)
                        .pointer(vb::vbSizeNS));
}

vb::FormDesign makeDesign() {
    std::vector<vb::ControlDesign> s = {
        heading(0, 120, 90, 3360, "Character Name"),
        vb::textBox("txtName", 120, 330, 3360, 315).withMaxLength(30).back(0x00E0FFFF),
        heading(1, 120, 735, 1560, "Race"),
        vb::comboBox("cmbRace", 120, 975, 1590, 315, vb::vbComboDropDownList),
        heading(2, 1830, 735, 1650, "Sex"),
        vb::comboBox("cmbSex", 1830, 975, 1650, 315, vb::vbComboDropDownList),
        heading(3, 120, 1380, 3360, "Alignment"),
        vb::comboBox("cmbAlignment", 120, 1620, 3360, 315, vb::vbComboDropDownList),
        heading(4, 120, 2025, 3360, "Stats"),
        vb::pictureBox("picStats", 120, 2265, 3360, 2400),
    };
    // The order is that of the indexes of Stats, MinStats and MaxStats, since row i shows element
    // i of each; reordering the names alone would label the wrong values.
    const char* names[6] = {"Strength", "Intelligence", "Wisdom", "Constitution", "Charisma", "Dexterity"};
    for (Integer i = 0; i < 6; ++i) statRow(s, i, names[i]);
    s.push_back(vb::label("lblStatName", 120, 75 + 6 * 315 + 60, 2250, 240, "Stat Points Left")
                    .index(6)
                    .in("picStats")
                    .fore(kInk)
                    .transparent());
    s.push_back(vb::label("lblPoints", 2490, 75 + 6 * 315 + 15, 735, 300)
                    .in("picStats")
                    .border()
                    .centred()
                    .withFont("MS Sans Serif", 9.75f, true)
                    .fore(0x00000080));
    // Only guild label 0 is designed, and Form_Load makes the others from it. The portrait bar
    // starts disabled until a race is chosen.
    const std::vector<vb::ControlDesign> right = {
        heading(5, 3660, 90, 1860, "Character Sketch"),
        vb::image("imgSketch", 3660, 330, 1860, 1860).stretched().border(),
        vb::hScrollBar("vsbSketch", 3660, 2235, 1860, 255).range(1, 24).steps(1, 5).withValue(1).disabled(),
        heading(6, 5640, 90, 1560, "Guilds Allowed"),
        vb::pictureBox("picGuilds", 5640, 330, 1560, 2565),
        vb::label("lblGuild", 90, 45, 1395, 195, "<NONE>")
            .index(0)
            .in("picGuilds")
            .transparent()
            .fore(kInk)
            .withFont("MS Sans Serif", 8.25f, false),
        vb::button("cmdHelp", 3660, 3015, 1710, 345, "Race Stats").index(0),
        vb::button("cmdHelp", 5490, 3015, 1710, 345, "Guild Stats").index(1),
        vb::button("cmdTutorial", 3660, 3480, 3540, 345, "&Tutorial"),
        vb::button("cmdSave", 3660, 3930, 3540, 345, "&Save Character"),
        vb::button("cmdExit", 3660, 4320, 3540, 345, "&Exit").isCancel(),
    };
    s.insert(s.end(), right.begin(), right.end());
    return vb::form("frmCreateChar", "Create Character", 7320, 4785)
        .helpContext(help_contexts::kCreateCharacter)
        .fixedDialog()
        .noControlBox()
        .notInTaskbar()
        .back(0x00C0C0C0)
        .withFont("MS Sans Serif", 8.25f, true)
        .controls(std::move(s));
}

const vb::FormDesign kDesign = makeDesign();

std::string characterFile() { return kelDataPath("KDATA4.KEL"); }

// The points left are kept in the label's caption and read back from it. An empty caption, as
// after a reset, counts as 0 points.
Integer points(const vb::Label& l) { return vb::CInt(vb::Val(l.Caption())); }

// The password, asked twice until both answers agree; cancelled when either question is. A typed
// "-1" is a password like any other, not a cancel.
QuestionAnswer askNewPassword() {
    while (true) {
        QuestionAnswer first = kelAsk("ENTER PASSWORD", "Please enter Password", "", QuestionMode::Password);
        if (first.cancelled) return first;
        QuestionAnswer again = kelAsk("ENTER PASSWORD", "Please re-enter Password", "", QuestionMode::Password);
        if (again.cancelled) return again;
        // The comparison is exact, so upper and lower case differ. Two empty answers agree as
        // well; cmdSave_Click then asks whether having no password is intended.
        if (first.text == again.text) return first;
        vb::MsgBox("Passwords don't match!", vb::vbInformation | vb::vbOKOnly, "ERROR");
    }
}

}  // namespace

frmCreateCharForm::frmCreateCharForm() : vb::Form(kDesign) {
    cmbRace.Click = [this] { cmbRace_Click(); };
    cmbSex.Click = [this] { cmbSex_Click(); };
    cmbAlignment.Click = [this] { cmbAlignment_Click(); };
    pnlPanel.MouseDown = [this](Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
        pnlPanel_MouseDown(Index, Button, Shift, X, Y);
    };
    vsbSketch.Change = [this] { vsbSketch_Change(); };
    txtName.KeyDown = [this](Integer& KeyCode, Integer& Shift) { txtName_KeyDown(KeyCode, Shift); };
    txtName.KeyPress = [this](Integer& KeyAscii) { txtName_KeyPress(KeyAscii); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
    cmdHelp.Click = [this](Integer Index) { cmdHelp_Click(Index); };
    cmdTutorial.Click = [this] { cmdTutorial_Click(); };
    picStats.Paint = [this] { kelTilePicture(frmMain->picTile(1), picStats); };
    picGuilds.Paint = [this] { kelTilePicture(frmMain->picTile(1), picGuilds); };
}

void frmCreateCharForm::Form_Load() {
    kelSizeDialog(*this);
    CenterForm(*this);
    kelTileForm(frmMain->picTile(2), *this);
    kelTilePicture(frmMain->picTile(1), picStats);
    kelTilePicture(frmMain->picTile(1), picGuilds);
    // The dialog's scaling reaches the two boxes' pictures only with their next painting: they
    // tile again whenever they paint.
    giLoopChar = 0;
    // Label 0 comes from the design, so loading starts at 1. Each label takes its place from the
    // one before it, which must already be placed. One label per guild is also the most
    // modUpdateGuilds can need.
    for (Integer i = 1; i < giNumGuilds; ++i) {
        lblGuild.Load(i);
        lblGuild(i).setTop(lblGuild(i - 1).Top() + lblGuild(i - 1).Height());
    }
    modResetForm();
    vsbSketch.setMax(24);
    // The array is cut down to one blank element, so characters held in it before are gone once
    // this window opens. The click handlers write to element 0 and rely on it being there.
    gudtCharacters.ReDim(0, 0);
    gudtCharacters(0) = Character{};
}

void frmCreateCharForm::Form_Paint() { kelTileForm(frmMain->picTile(2), *this); }

void frmCreateCharForm::modResetForm() {
    txtName.setText("");
    cmbSex.Clear();
    cmbSex.AddItem(gsSexes(0));
    cmbSex.AddItem(gsSexes(1));
    cmbRace.Clear();
    for (long r = 0; r < giNumRaces; ++r) cmbRace.AddItem(gudtRaces(r).Name);
    // These three entries carry no item data. They are for show while the box is disabled;
    // choosing a race replaces them with entries that hold their alignment number.
    cmbAlignment.Clear();
    for (long a = 0; a <= 2; ++a) cmbAlignment.AddItem(gsAlignments(a));
    for (Integer i = 0; i < 6; ++i) {
        lblStatInfo(i).setCaption("");
        pnlPanel(i).setCaption("");
    }
    lblPoints.setCaption("");
    lblPoints.setEnabled(false);
    cmbSex.setEnabled(false);
    cmbAlignment.setEnabled(false);
}

// Choosing a race again starts the sharing of points over: the statistics return to their starting
// values and the full creation points are given back. The sex and portrait already chosen stay.
void frmCreateCharForm::cmbRace_Click() {
    const Integer r = cmbRace.ListIndex();
    if (r < 0) return;
    Character& c = gudtCharacters(0);
    const RaceRecord& race = gudtRaces(r);
    c.Race = r;
    cmbSex.setEnabled(true);
    vsbSketch.setEnabled(true);
    cmbAlignment.setEnabled(true);
    cmbAlignment.Clear();
    for (Integer a = 0; a <= 2; ++a) {
        // The list holds just the alignments whose bit is set in the race's mask, so a row number
        // need not be an alignment number. With bits 0 and 2 set, rows 0 and 1 carry item data 0
        // and 2.
        if (!TestBit(a, race.AlignmentMask)) continue;
        cmbAlignment.AddItem(gsAlignments(a));
        cmbAlignment.setItemData(cmbAlignment.NewIndex(), a);
    }
    for (Integer i = 0; i < 6; ++i) {
        // Each statistic starts 5 above the race's minimum, so up to 5 points can be taken back
        // out of it. A minimum of 4 starts at 9 and shows as 9 beside a range beginning with 4.
        const Integer start = static_cast<Integer>(race.MinStats(i) + 5);
        pnlPanel(i).setCaption(std::to_string(start));
        c.Stats(i) = start;
        miStatMin(i) = race.MinStats(i);
        miStatMax(i) = race.MaxStats(i);
        lblStatInfo(i).setCaption("(" + std::to_string(race.MinStats(i)) + "-" + std::to_string(race.MaxStats(i)) +
                                  ")");
    }
    lblPoints.setEnabled(true);
    lblPoints.setCaption(std::to_string(race.CreationPoints));
    if (cmbSex.ListIndex() < 0) cmbSex.setListIndex(0);
    if (cmbAlignment.ListCount() > 0) cmbAlignment.setListIndex(0);
    // Called directly so that the record gets the alignment of the new first row, whether or not
    // setting the index raised a click. Without it the alignment of the previous race could stay
    // in the record.
    cmbAlignment_Click();
    modUpdateGuilds();
}

// The first sex starts at portrait 9, the other at 1. Moving the bar lets vsbSketch_Change load
// the picture and store the number; the player may still scroll to any portrait from 1 to 24.
void frmCreateCharForm::cmbSex_Click() { vsbSketch.setValue(cmbSex.ListIndex() == 0 ? 9 : 1); }

void frmCreateCharForm::cmbAlignment_Click() {
    // A race that admits no alignment leaves nothing to choose; the save refuses it.
    if (cmbAlignment.ListIndex() >= 0)
        gudtCharacters(0).Alignment = static_cast<Integer>(cmbAlignment.ItemData(cmbAlignment.ListIndex()));
    modUpdateGuilds();
}

void frmCreateCharForm::vsbSketch_Change() {
    const Integer value = vsbSketch.Value();
    kelTry(
        [&] {
            imgSketch.setPicture(
                gobjGraphicServer.Invoke("GetGraphic", {com::Variant(value), com::Variant(vb::Long(0))})
                    .picture()
                    .toRgb32());
        },
        // A portrait the server cannot give leaves the sketch empty; the number is kept all the same.
        [&](const vb::Error&) { imgSketch.setPicture(QImage()); });
    gudtCharacters(0).Portrait = value;
}

// The left button takes a point out of the statistic, the right button puts one in, so their sum
// stays the same: from 9 with 5 points left, a left click gives 8 and 6, a right click 10 and 4.
// The bounds are the race's, hence the check for a chosen race. At the minimum, or with no points
// to spend, it beeps; at the maximum a right click does nothing.
void frmCreateCharForm::pnlPanel_MouseDown(Integer Index, Integer Button, Integer Shift, Single X, Single Y) {
    (void)Shift, (void)X, (void)Y;
    if (cmbRace.ListIndex() < 0) return;
    if (Button != vb::vbLeftButton && Button != vb::vbRightButton) return;
    Character& c = gudtCharacters(0);
    Integer s = c.Stats(Index);
    Integer p = points(lblPoints);
    bool changed = false;
    if (Button == vb::vbLeftButton) {
        if (s <= miStatMin(Index)) {
            vb::Beep();
        } else {
            ++p;
            --s;
            changed = true;
        }
    } else if (p <= 0) {
        vb::Beep();
    } else if (s < miStatMax(Index)) {
        --p;
        ++s;
        changed = true;
    }
    // Record, points label and panel change together, because the next click reads the statistic
    // from the record but the points from the label.
    if (changed) {
        c.Stats(Index) = s;
        lblPoints.setCaption(std::to_string(p));
        pnlPanel(Index).setCaption(std::to_string(s));
    }
    modUpdateGuilds();
}

void frmCreateCharForm::modUpdateGuilds() {
    const Character& c = gudtCharacters(0);
    Integer k = 0;
    // Guilds closed to the race are skipped, and k counts the labels used so far, so the names
    // stand without gaps. If guilds 0 and 3 admit the race, they take labels 0 and 1.
    for (Integer g = 0; g < giNumGuilds; ++g) {
        const GuildRecord& guild = gudtGuilds(g);
        if (!TestBit(c.Race, guild.RaceMask)) continue;
        vb::Label& l = lblGuild(k);
        const bool mayJoin = kelcharCanJoinGuild(g, 0);
        bool strongEnough = true;
        for (Integer i = 0; i < 6; ++i)
            if (c.Stats(i) < guild.MinStats(i)) strongEnough = false;
        l.setFontBold(false);
        // The lettering tells how far the character is from joining: italic when
        // kelcharCanJoinGuild refuses, plain when it agrees but a statistic is below the guild's
        // minimum, bold when both are met. A 12 against a minimum of 13 is enough to lose the
        // bold.
        l.setFontItalic(!mayJoin);
        l.setFontBold(mayJoin && strongEnough);
        l.setCaption(guild.Name);
        l.setVisible(true);
        ++k;
    }
    // Labels left over from a race with more guilds would keep their old names on view, so the
    // unused rest is hidden.
    for (Integer j = k; j <= lblGuild.UBound(); ++j) lblGuild(j).setVisible(false);
}

void frmCreateCharForm::txtName_KeyDown(Integer& KeyCode, Integer& Shift) {
    (void)Shift;
    (void)KeyCode;
}

void frmCreateCharForm::txtName_KeyPress(Integer& KeyAscii) {
    // Code 34 is the double quote, which the messages and the guild log put around the name. Code
    // 13 is Enter, which moves on to the race list; zeroing the code swallows the key.
    if (KeyAscii == 34) {
        KeyAscii = 0;
    } else if (KeyAscii == 13) {
        KeyAscii = 0;
        cmbRace.SetFocus();
    }
}

// Every check that fails returns with the window still open and the choices intact. The record
// receives its password and name only after all questions are answered, so backing out at any of
// them changes nothing.
void frmCreateCharForm::cmdSave_Click() {
    // Blanks around the name would make a second "Bob" beside "Bob": the name is the trimmed text,
    // and a name of blanks alone is no name.
    const std::string name = vb::Trim(txtName.Text());
    if (name.empty()) {
        vb::MsgBox("No Name Defined!", vb::vbInformation | vb::vbOKOnly, "NO NAME!");
        return;
    }
    if (vb::InStr(name, "|") > 0) {
        vb::MsgBox("The character '|' is not allowed in a Character name.", vb::vbExclamation | vb::vbOKOnly, "Sorry!");
        return;
    }
    if (cmbRace.ListIndex() < 0) {
        vb::MsgBox("No Race Defined!", vb::vbInformation | vb::vbOKOnly, "NO RACE!");
        return;
    }
    if (cmbSex.ListIndex() < 0) {
        vb::MsgBox("No Sex Defined!", vb::vbInformation | vb::vbOKOnly, "NO SEX!");
        return;
    }
    if (cmbAlignment.ListIndex() < 0) {
        vb::MsgBox("No Alignment Defined!", vb::vbInformation | vb::vbOKOnly, "NO ALIGNMENT!");
        return;
    }
    if (kelcharExists(name)) {
        vb::MsgBox("Name \"" + name + "\" already exists!\rTry another.", vb::vbInformation | vb::vbOKOnly,
                   "NAME ALREADY EXISTS!");
        return;
    }
    // The question is reached only with points left, as the second condition is evaluated only
    // when the first holds.
    if (points(lblPoints) > 0 &&
        vb::MsgBox("You still have points left.  Save Anyway?", vb::vbInformation | vb::vbYesNo, "POINTS") != vb::vbYes)
        return;
    QuestionAnswer password = askNewPassword();
    if (password.cancelled) return;
    if (password.text.empty() && vb::MsgBox("You have chosen no password.\rIs this okay?", vb::vbQuestion | vb::vbYesNo,
                                            "NO PASSWORD") != vb::vbYes)
        return;

    // Form_Load set giLoopChar to 0, so this is the same record the click handlers filled.
    Character& c = gudtCharacters(giLoopChar);
    // The field holds the password's hash; no password leaves it blank.
    c.Password = kelHashPassword(password.text);
    // Reads the selected rows of the three lists, which the checks above have made sure exist.
    modInitNewCharacter(name);
    if (kelcharSave(giLoopChar)) {
        // The guild hears of the arrival only once the character is really stored.
        kelcharWriteGuildLogEntry(gudtCharacters(giLoopChar).Guild, "\"" + name + "\" joined our guild.");
        kelmazGetChars();
        // The six statistics are passed under their own indexes, 0 to 5, and only for a character
        // that was stored.
        for (Integer i = 0; i <= 5; ++i)
            kelhalCheckRecord(i, giLoopChar, vb::Currency(gudtCharacters(giLoopChar).Stats(i)));
    } else {
        vb::MsgBox("Error saving character to " + characterFile() + "!", vb::vbInformation | vb::vbOKOnly, "ERROR!");
        // An unsaved record must not stay in slot 0, where the menu would take it as loaded.
        gudtCharacters(giLoopChar).Name = " ";
    }
    // The window closes after a failed save too, so the player then has to begin again.
    vb::Unload(*this);
}

void frmCreateCharForm::cmdExit_Click() {
    // A name of one blank marks slot 0 as holding no character, just as after a failed save; the
    // other fields keep their values.
    gudtCharacters(0).Name = " ";
    vb::Unload(*this);
}

void frmCreateCharForm::cmdHelp_Click(Integer Index) {
    // In a WinHelp path the part after ">" names the help window to open the topic in, not a file.
    win32::WinHelpA(frmMain->hWnd(), vb::App::HelpFile() + ">stats", win32::HELP_CONTEXT,
                    Index == 0 ? help_contexts::kRaceStats : help_contexts::kGuildStats);
}

void frmCreateCharForm::cmdTutorial_Click() {
    win32::WinHelpA(frmMain->hWnd(), vb::App::HelpFile() + ">tutorial", win32::HELP_CONTEXT, help_contexts::kTutorial);
    txtName.SetFocus();
}

// Fills in what the player does not choose, and takes name, race, alignment and sex once more from
// the controls. Statistics, portrait and password are not touched: they must already be in the
// record.
void frmCreateCharForm::modInitNewCharacter(const std::string& name) {
    Character& c = gudtCharacters(0);
    c.Name = name;
    c.Race = cmbRace.ListIndex();
    // The alignment comes from the item data, not the row: for a race admitting alignments 0 and
    // 2, row 1 means 2.
    c.Alignment = static_cast<Integer>(cmbAlignment.ItemData(cmbAlignment.ListIndex()));
    c.Sex = cmbSex.ListIndex();
    c.Age = 5840;
    c.Facing = 1;
    c.BankGold = vb::Currency(0);
    c.Gold = vb::Currency(1500);
    c.MaxHits = 15;
    c.Hits = c.MaxHits;
    c.Swings = 0;
    c.Guild = 0;
    c.Attack = 10;
    c.Defence = 10;
    c.Guilds(0).Level = 1;
    c.RecordNo = 0;
    c.X = 17;
    c.Y = 19;
    // Carrying uses -1 for nobody. The question dialog matches it against a roster index plus 4,
    // so -1 can never point to an entry.
    c.Carrying = -1;
    c.DungeonLevel = 0;
    c.Area = -1;
    c.Options(5) = 1;
    // The helper gets just the slot number, so whatever it needs must already stand in the record.
    // Race, guild and guild level are therefore set above; the same holds for the two helper calls
    // below, which come after the weapon slots are emptied.
    c.SpellPoints = kelcharGetMaxSpellPoints(0);
    c.Weapons(0) = -1;
    c.Weapons(1) = -1;
    c.Counters(6) = vb::Currency(vb::DayNumber(vb::Today()));
    c.Options(0) = -1;
    c.Options(1) = -1;
    kelcharSetAD(0, 1);
    c.PinExperience = kelcharGetPinExp(0);
    // Zero would be a valid index, so -1 stands for an empty quick slot.
    for (long q = 0; q <= 9; ++q) c.QuickSlots(q) = -1;
    for (long k = 0; k <= 3; ++k) {
        c.Companions(k).Name = " ";
        // A negative Monster means an empty companion place; the question dialog hides the button
        // of such a place.
        c.Companions(k).Monster = -1;
        c.Companions(k).Code = -1;
    }
    modInitWindowLayout();
}

void frmCreateCharForm::modInitWindowLayout() {
    // The sizes and places together: they are laid out for the screen the game runs on.
    kelcharDefaultWindows();
}

}  // namespace keldar
