/*
 * Draws the character sheet's text pages and routes information requests by kind. kelcharShowInfo
 * picks the drawing function, sends kinds 1 and 8 on to kelcharShowInfo2, and hands three other
 * kinds to the experience and look-around code. The pages drawn here clear their tab picture first
 * and then place text by row and column with kelPrintLine, so each call is a full redraw. They
 * read the acting character from giActiveChar and the game tables directly, and the creature page
 * also uses the shared gudtTempCompanion. The statistics page doubles as the source of the written
 * report.
 */
#include "charwindows/information_pages.h"

#include <cmath>

#include "characters/attack_defence.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/guild_costs.h"
#include "charwindows/experience_lines.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/stats_report.h"
#include "dungeon/who_is_here.h"
#include "guilds/hall_of_records.h"
#include "platform/vb/vb.h"
#include "shell/print_line.h"
#include "spells/spell_lookups.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/info_files.h"
#include "startup/vocabulary.h"

namespace keldar {

// Shared between whoever asks for a creature page and the page itself. Monster and Code must both
// be set before kind 11 is requested, because the description is looked up from Monster before
// Code is examined.
CharCompanion gudtTempCompanion;

namespace {

using vb::Integer;

// Index of the Misc tab's picture, on which the item, creature and spell pages here are drawn.
constexpr Integer kMiscPicture = 6;

// The item's name as far as it is known: c identification steps left, b its alignment.
std::string itemDescriptionName(Integer a, Integer b, Integer c) {
    // Two or more steps left hide even the name, and the item table is not touched. At c = 1 the
    // bare name is returned, and at c = 0 the alignment mark and the curse are added where they
    // apply.
    if (c > 1) return "<Unknown>";
    const ItemRecord& item = gudtItems(a);
    std::string name = item.Name;
    if (c < 1 && b > 0) name += " " + gsAlignMarks(b);
    // The curse shows at exactly 0, while the alignment mark above also shows for a negative c. An
    // item with b = 2 and c = 0 that is cursed reads as its name, gsAlignMarks(2) and then
    // "(cursed)".
    if (c == 0 && item.Cursed != 0) name += " (cursed)";
    return name;
}

// Shared by the three text pages below. The text box and cmdInfo are both made visible here, so a
// page that has only a description needs no further work on the sheet's controls.
void showDescription(frmCharStat1Form& sheet, const std::string& text) {
    sheet.txtInfo.setText(text);
    sheet.txtInfo.setVisible(true);
    sheet.cmdInfo.setVisible(true);
}

// Takes the same a, b and c as itemDescriptionName. The identification level limits only the name
// line; the description text is read and shown whatever c is.
void showItemText(frmCharStat1Form& sheet, Integer a, Integer b, Integer c) {
    vb::PictureBox& pic = sheet.picTabPicture(kMiscPicture);
    pic.Cls();
    showDescription(sheet, kelReadInfoFile("KDATA20.KEL", gudtItems(a).InfoText));
    kelPrintLine(pic, 2, 1, "Item", kPrintBold);
    kelPrintLine(pic, 2, 6, itemDescriptionName(a, b, c), kPrintPlain);
}

// The line drawn depends on Code: a negative place gives the store line, any other gives the
// numbered companion line with the given name in quotes when there is one.
void showCreatureText(frmCharStat1Form& sheet) {
    vb::PictureBox& pic = sheet.picTabPicture(kMiscPicture);
    pic.Cls();
    showDescription(sheet, kelReadInfoFile("KDATA19.KEL", gudtMonsters(gudtTempCompanion.Monster).InfoText));
    // Kept in a local because the copy of the slot further down overwrites the whole of
    // gudtTempCompanion, Code included.
    const Integer place = gudtTempCompanion.Code;
    std::string line;
    if (place < 0) {
        line = "STORE: " + gudtMonsters(gudtTempCompanion.Monster).Name;
    } else {
        const CharCompanion& slot = gudtCharacters(giActiveChar).Companions(place);
        // An empty slot holds Monster -1, which is no index into the monster table. Leaving here
        // keeps gudtTempCompanion as it was and prints no heading, though the description has
        // already been set.
        if (slot.Monster == -1) return;
        gudtTempCompanion = slot;
        // Puts the place back after the copy, so that Code still tells the slot to later readers
        // of gudtTempCompanion.
        gudtTempCompanion.Code = place;
        // Places count from 0 but are shown from 1, so place 0 prints "Comp. #1".
        line = "Comp. #" + std::to_string(place + 1) + " ";
        // Trailing spaces are cut first, so a name made up only of blanks counts as no name and
        // gets no quotes.
        const std::string given = vb::RTrim(gudtTempCompanion.Name.str());
        if (!given.empty()) line += "\"" + given + "\" ";
        line += "(" + gudtMonsters(gudtTempCompanion.Monster).Name + ")";
    }
    kelPrintLine(pic, 2, 1, line, kPrintBold);
}

void showSpellText(frmCharStat1Form& sheet, Integer a) {
    vb::PictureBox& pic = sheet.picTabPicture(kMiscPicture);
    pic.Cls();
    const SpellRecord& spell = gudtSpells(a);
    showDescription(sheet, kelReadInfoFile("KDATA31.KEL", spell.InfoText));
    kelPrintLine(pic, 2, 1, "Spell", kPrintBold);
    kelPrintLine(pic, 2, 6, spell.Name, kPrintPlain);
}

// What a spell's effect mode does, in a sentence.
std::string spellEffect(const SpellRecord& spell, Integer mode) {
    // These modes do not name an effect of their own, so the spell's class chooses the sentence.
    // For 75 to 99 showSpellDetail also prints the one monster type affected.
    if (mode == 0 || (mode >= 75 && mode <= 99)) {
        if (spell.Class == 9) return "Heals wounds";
        if (spell.Class == 7) return "Attempts to Bind/Charm Target(s)";
        return "Damages or Kills Target(s)";
    }
    if (mode >= 20 && mode <= 25) return "Raises the Dead";
    if (mode >= 40 && mode <= 42) return "Increases the Bind Level of a Companion";
    // The mode carries the resistance's index: 53 gives gsResistances(3), and the upper limit of
    // 60 gives index 10, the last one that showResistances lists.
    if (mode >= 50 && mode <= 60) return "Resists " + gsResistances(mode - 50);
    switch (mode) {
    case 100: return "Kills target(s) or has no effect";
    case 1: return "Removes Poison";
    case 2: return "Removes Disease";
    case 3: return "Levitates a Character";
    case 4: return "Turns character Invisible";
    case 5: return "Allows character to see Invisible";
    case 6: return "Protects a Character";
    case 7: return "Teleports a Character";
    case 8: return "Displaces a Character";
    case 9: return "Opens a door in Wall";
    case 10: return "Removes Paralysis";
    case 11:
    case 38: return "Detects Rock";
    case 12: return "Detects Depth";
    case 13: return "Determines Location";
    case 14: return "Locates a Character";
    case 15: return "Pulls Character from Rock";
    case 16: return "Sets Sanctuary Coords";
    case 17: return "Teleports to Sanctuary Coords";
    case 18: return "Removes Poison and Disease";
    case 30: return "Unlocks Chest";
    case 31: return "Unlocks any locked object";
    case 35: return "Identifies Items";
    case 36: return "Uncurses Items";
    case 37: return "Idenfities Chest Traps";
    case 39: return "Maps surrounding squares";
    case 101: return "Locates Items";
    case 102: return "Locates Monsters";
    case 150: return "Binds a companion to the caster for life";
    default: return "Unknown!";
    }
}

// Combines the spell's record with what the acting character can do with it: the guild, the points
// and the level come from the kelcharGetSpell functions, not from the record.
void showSpellDetail(frmCharStat1Form& sheet, Integer a) {
    vb::PictureBox& pic = sheet.picTabPicture(kMiscPicture);
    pic.Cls();
    const SpellRecord& spell = gudtSpells(a);
    const Integer who = giActiveChar;
    // This guild is named twice below, once as the spell's guild and once as the training that
    // sets the casting level.
    const Integer guild = kelcharGetSpellGuild(who, a);
    kelPrintLine(pic, 2, 1, "Spell:", kPrintBold);
    kelPrintLine(pic, 2, 9, "\"" + spell.Name + "\"", kPrintPlain);
    kelPrintLine(pic, 3, 1, "Class:", kPrintBold);
    kelPrintLine(pic, 3, 9, gsSpellClasses(spell.Class), kPrintPlain);
    if (spell.DamageBase > 0) {
        kelPrintLine(pic, 4, 1, spell.Class == 9 ? "Heal:" : "Damage:", kPrintBold);
        // The second number is the stored spread plus one, so a base of 10 with a spread of 4
        // prints "10/5".
        kelPrintLine(pic, 4, 9, std::to_string(spell.DamageBase) + "/" + std::to_string(spell.DamageSpread + 1),
                     kPrintPlain);
    }
    kelPrintLine(pic, 5, 1, "Guild:", kPrintBold);
    kelPrintLine(pic, 5, 9, gudtGuilds(guild).Name, kPrintPlain);
    kelPrintLine(pic, 6, 1, "Points:", kPrintBold);
    kelPrintLine(pic, 6, 9, std::to_string(kelcharGetSpellPoints(who, a)), kPrintPlain);
    if (spell.Resistance > 0) {
        kelPrintLine(pic, 8, 1, "Resistance:", kPrintBold);
        kelPrintLine(pic, 8, 9, gsResistances(spell.Resistance), kPrintPlain);
    }
    kelPrintLine(pic, 4, 14, "Stats Required", kPrintBold);
    // Counts the printed requirements instead of using j for the row, so that skipped stats leave
    // no gaps. If only stats 1 and 4 are required, they land on rows 5 and 6.
    Integer shown = 0;
    for (Integer j = 0; j <= 5; ++j) {
        if (spell.MinStats(j) <= 0) continue;
        kelPrintLine(pic, static_cast<Integer>(shown + 5), 16,
                     vb::Left(gsStatNames(j), 3) + " (" + std::to_string(spell.MinStats(j)) + ")", kPrintPlain);
        ++shown;
    }

    Integer mode = spell.EffectMode;
    // Modes from 200 up are the plain modes applied to the whole party. The 200 is taken off
    // before the effect is looked up: 203 prints the party line and then reads as mode 3,
    // "Levitates a Character".
    if (mode >= 200) {
        kelPrintLine(pic, 12, 1, "This spell affects the entire party", kPrintItalic);
        mode = static_cast<Integer>(mode - 200);
    }
    const std::string effect = spellEffect(spell, mode);
    kelPrintLine(pic, 10, 1, "Special", kPrintBold);
    kelPrintLine(pic, 11, 1, effect, kPrintPlain);
    // The mode selects the monster type, counted from 75, so 77 names gudtMonsterTypes(2). It must
    // be tested after the party offset has been removed.
    if (mode >= 75 && mode <= 99)
        kelPrintLine(pic, 12, 1, "Only Affects " + gudtMonsterTypes(mode - 75).Name + "s", kPrintPlain);
    if (spell.DamageBase > 0 && spell.Class != 9) {
        kelPrintLine(pic, 14, 1, "This spell will affect " + std::to_string(spell.Groups) + " groups,", kPrintPlain);
        kelPrintLine(pic, 15, 1, std::to_string(spell.MonstersPerGroup) + " monsters max in each group.", kPrintPlain);
    }
    kelPrintLine(pic, 17, 1, "This spell is currently cast at a spell", kPrintPlain);
    kelPrintLine(pic, 18, 1,
                 "level of " + std::to_string(kelcharGetSpellLevel(who, a)) + " by your " + gudtGuilds(guild).Name +
                     " training.",
                 kPrintPlain);
    // The button appears only for a spell with a text entry. A negative InfoText means there is
    // none, and the button is then hidden if an earlier page left it visible.
    sheet.cmdInfo.setVisible(spell.InfoText >= 0);
}

void showResistances(frmCharStat1Form& sheet) {
    vb::PictureBox& pic = sheet.picTabPicture(1);
    pic.Cls();
    const Character& c = gudtCharacters(giActiveChar);
    kelPrintLine(pic, 2, 1, "Current Resistances", kPrintBold);
    for (Integer i = 0; i <= 10; ++i) {
        const Integer row = static_cast<Integer>(i + 4);
        kelPrintLine(pic, row, 2, gsResistances(i), kPrintPlain);
        const Integer value = c.Resistances(i);
        // Values below 1, negative ones included, show as a dash and not as a percentage.
        kelPrintLine(pic, row, 12, value < 1 ? " -" : std::to_string(value) + "%", kPrintPlain);
    }
}

void showGuilds(frmCharStat1Form& sheet) {
    vb::PictureBox& pic = sheet.picTabPicture(3);
    pic.Cls();
    const Integer who = giActiveChar;
    const Character& c = gudtCharacters(who);
    kelPrintLine(pic, 2, 1, "Guilds", kPrintBold);
    // Counts the guilds listed, and the rest of the left column is placed relative to it. With
    // three guilds they take rows 3 to 5, "Total Skill" stands on row 7, the skills on 8 to 10 and
    // the current guild's name on row 13.
    Integer n = 0;
    for (Integer g = 0; g < giNumGuilds; ++g) {
        if (c.Guilds(g).Level <= 0) continue;
        ++n;
        kelPrintLine(pic, static_cast<Integer>(n + 2), 2,
                     gudtGuilds(g).Name + " (" + std::to_string(c.Guilds(g).Level) + ")", kPrintPlain);
    }
    kelPrintLine(pic, static_cast<Integer>(n + 4), 1, "Total Skill", kPrintBold);
    const char* const skills[] = {" Fighting", " Magical", " Thieving"};
    // The three totals are index values 9, 10 and 11, in the same order as the labels in skills.
    // Reordering one without the other would mislabel the figures.
    for (Integer k = 0; k < 3; ++k)
        kelPrintLine(pic, static_cast<Integer>(n + 5 + k), 2,
                     std::to_string(kelhalGetIndexValue(static_cast<Integer>(9 + k), who, 0)) + skills[k], kPrintPlain);
    kelPrintLine(pic, static_cast<Integer>(n + 9), 1, "Current Guild", kPrintBold);
    kelPrintLine(pic, static_cast<Integer>(n + 10), 2, gudtGuilds(c.Guild).Name, kPrintPlain);
    const vb::Single penalty = kelcharGetPenalty(who, c.Guild);
    // A penalty is shown in tenths as a whole number: 1.26 prints as 13. No line appears at zero
    // or below.
    if (penalty > 0)
        kelPrintLine(pic, static_cast<Integer>(n + 11), 2,
                     "Penalty Value of " + std::to_string(std::lrint(static_cast<double>(penalty) * 10)), kPrintPlain);

    kelPrintLine(pic, 2, 11, "Guild Abilities", kPrintBold);
    Integer j = 0;
    for (Integer k = 0; k <= 5; ++k) {
        const Integer rating = kelcharGetRating(who, k);
        if (rating <= 0) continue;
        // Each ability shown takes two rows, its name and then its rating: the first uses rows 3
        // and 4, the second rows 5 and 6. Abilities without a rating take no space.
        ++j;
        kelPrintLine(pic, static_cast<Integer>(2 * j + 1), 12, gsAbilities(k), kPrintBold);
        // The guild's name comes from the global giAbilityGuild, which this loop does not set
        // itself. It is read straight after kelcharGetRating in the same pass, so keep other
        // rating calls from coming between them.
        kelPrintLine(pic, static_cast<Integer>(2 * j + 2), 13,
                     std::to_string(rating) + " from " + gudtGuilds(giAbilityGuild).Name, kPrintItalic);
    }
}

// The statistics page; with a = -1 it is drawn into the statistics report as well.
void showStatistics(frmCharStat1Form& sheet, Integer a) {
    vb::PictureBox& pic = sheet.picTabPicture(2);
    pic.Cls();
    // While a report is being written the page is only cleared. Drawing it would send its lines
    // into the report's file.
    if (gbWritingStats == -1) return;
    const Integer who = giActiveChar;
    const bool report = a == -1;
    // A report cut short by an error must not leave the flag set: that would block every later
    // page and keep appending all printed lines to the file.
    struct FlagReset {
        // Holds whether this call started the report. The destructor clears the flag on normal
        // exit and on an exception alike, but leaves it alone for an ordinary page draw.
        bool on;
        ~FlagReset() {
            if (on) gbWritingStats = 0;
        }
    } reset{report};
    if (report) kelcharStatsReportStart(pic, who);
    Character& c = gudtCharacters(who);
    kelPrintLine(pic, 2, 1, "Kills:", kPrintBold);
    kelPrintLine(pic, 2, 6, FormatMoney(c.Counters(0), 0), kPrintPlain);
    kelPrintLine(pic, 3, 1, "Died:", kPrintBold);
    kelPrintLine(pic, 3, 6, vb::Str(c.Counters(1)), kPrintPlain);
    kelPrintLine(pic, 4, 1, "Comp:", kPrintBold);
    kelPrintLine(pic, 4, 6, vb::Str(c.Counters(2)), kPrintPlain);
    kelPrintLine(pic, 7, 1, "Mon Quests:", kPrintBold);
    kelPrintLine(pic, 7, 8, vb::Str(c.Counters(3)), kPrintPlain);
    kelPrintLine(pic, 8, 1, "Item Quests:", kPrintBold);
    kelPrintLine(pic, 8, 8, vb::Str(c.Counters(4)), kPrintPlain);

    // The split into guild, item and stats parts needs both kelcharSetAD calls in this order.
    // After mode 0, what exceeds the guild part is credited to items; after mode 1, what is still
    // left over is credited to stats. The second call also leaves in the record the values printed
    // as the total.
    kelcharSetAD(who, 0);
    vb::Single ga = 0, gd = 0;
    for (Integer g = 0; g < giNumGuilds; ++g) {
        // The best guild counts, not the sum, and attack and defence may come from different
        // guilds. Guilds without levels are not skipped, so a part of 0 still offers 10.
        if (c.Guilds(g).AttackPart + 10 > ga) ga = c.Guilds(g).AttackPart + 10;
        if (c.Guilds(g).DefencePart + 10 > gd) gd = c.Guilds(g).DefencePart + 10;
    }
    const Integer ia = vb::CInt(static_cast<double>(c.Attack - ga));
    const Integer id = vb::CInt(static_cast<double>(c.Defence - gd));
    kelcharSetAD(who, 1);
    // With a guild part of 25, an Attack of 40 after the first call gives 15 for items. If the
    // second call raises Attack to 47, then 47 - 15 - 25 leaves 7 for stats.
    const Integer sa = vb::CInt(static_cast<double>(c.Attack - static_cast<vb::Single>(ia) - ga));
    const Integer sd = vb::CInt(static_cast<double>(c.Defence - static_cast<vb::Single>(id) - gd));
    kelPrintLine(pic, 12, 1, " Item A/D:", kPrintBold);
    kelPrintLine(pic, 12, 8, vb::Str(ia) + "/" + vb::CStr(id), kPrintPlain);
    kelPrintLine(pic, 10, 1, "Guild A/D:", kPrintBold);
    kelPrintLine(
        pic, 10, 8,
        vb::Str(static_cast<long long>(std::floor(ga))) + "/" + vb::CStr(static_cast<long long>(std::floor(gd))),
        kPrintPlain);
    kelPrintLine(pic, 11, 1, "Stats A/D:", kPrintBold);
    kelPrintLine(pic, 11, 8, vb::Str(sa) + "/" + vb::CStr(sd), kPrintPlain);
    kelPrintLine(pic, -1, -1, "Total A/D:", kPrintBold);
    kelPrintLine(
        pic, -1, -1,
        vb::Str(vb::CInt(static_cast<double>(c.Attack))) + "/" + vb::Str(vb::CInt(static_cast<double>(c.Defence))),
        kPrintPlain);

    kelPrintLine(pic, 14, 1, "Time:", kPrintBold);
    kelPrintLine(pic, 14, 8, vb::Format(vb::Now(), "hh:mm:ss"), kPrintPlain);
    kelPrintLine(pic, 15, 1, "Date:", kPrintBold);
    kelPrintLine(pic, 15, 8, vb::Format(vb::Today(), "Short Date"), kPrintPlain);
    kelPrintLine(pic, 16, 1, "Play Time:", kPrintBold);
    // Counters(5) holds seconds, so 5400 prints as "1.50 Hrs".
    const vb::Currency hours = vb::Currency::fromDouble(c.Counters(5).toDouble() / 60 / 60);
    kelPrintLine(pic, 16, 8, vb::Format(hours, "###,###.00") + " Hrs", kPrintPlain);
    kelPrintLine(pic, 17, 1, "Created on:", kPrintBold);
    kelPrintLine(pic, 17, 8, vb::CStr(vb::DateTime{c.Counters(6).toDouble()}), kPrintPlain);
    kelPrintLine(pic, -1, -1, "", kPrintBold);
    kelPrintLine(pic, -1, -1, "", kPrintBold);

    kelPrintLine(pic, 2, 13, "Stats Nat(Mod)", kPrintBold);
    for (Integer i = 0; i <= 5; ++i) {
        const Integer natural = c.Stats(i);
        // A natural stat is bold once it stands at least 5 above the race's maximum: with a
        // maximum of 18, from 23 on.
        const Integer style = natural >= gudtRaces(c.Race).MaxStats(i) + 5 ? kPrintBold : kPrintPlain;
        kelPrintLine(pic, static_cast<Integer>(i + 3), 14,
                     vb::Left(gsStatNames(i), 3) + " " + vb::Str(natural) + " (" + vb::CStr(c.StatMods(i)) + ")",
                     style);
    }
    kelcharStatsReportGuilds(pic, who);

    // c.Experience stands for the current guild, whose own stored figure is skipped so that it is
    // not counted twice. With 1000 here, 900 stored for the current guild and 500 for another, the
    // total is 1500.
    vb::Currency total = c.Experience;
    for (Integer g = 0; g < giNumGuilds; ++g)
        if (g != c.Guild) total = total + c.Guilds(g).Experience;
    kelPrintLine(pic, 10, 13, "Total Exp.", kPrintBold);
    kelPrintLine(pic, 11, 14, FormatMoney(total, 0), kPrintPlain);
    kelPrintLine(pic, 13, 13, "Total Gold", kPrintBold);
    kelPrintLine(pic, 14, 14, FormatMoney(c.Gold + c.BankGold, 0), kPrintPlain);
    if (report) kelcharStatsReportEnd(pic);
}

}  // namespace

void views::kelcharShowInfo(Integer kind, Integer a, Integer b, Integer c, Integer d, Integer e) {
    kelGuard("MAINMOD2:kelcharShowInfo", ".", [&] {
        frmCharStat1Form& sheet = *frmCharStat1;
        // A minimised or maximised sheet is only brought back to normal size, and the request ends
        // there with nothing drawn by this call. Kind 2 is exempt and goes ahead in any window
        // state.
        if (kind != 2 && sheet.WindowState() != vb::vbNormal) {
            sheet.setWindowState(vb::vbNormal);
            return;
        }
        switch (kind) {
        case 1:
        case 8: kelcharShowInfo2(kind, a, b, c, d, e); break;
        case 2: kelcharShowExpQuest(); break;
        case 3: showResistances(sheet); break;
        // For this kind a is not a record index: -1 asks for the report as well as the page.
        case 6: showStatistics(sheet, a); break;
        case 7: showGuilds(sheet); break;
        case 4: kelmazLookAround(1, 0); break;
        case 5: kelmazLookAround(3, 0); break;
        case 9: showSpellDetail(sheet, a); break;
        case 10: showItemText(sheet, a, b, c); break;
        case 11: showCreatureText(sheet); break;
        case 12: showSpellText(sheet, a); break;
        default: break;
        }
    });
}

}  // namespace keldar
