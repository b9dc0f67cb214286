// The Main page of the character sheet: the shown character's figures, one section at a time.
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/wording.h"
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "city/windows/city_windows.h"
#include "platform/vb/vb.h"
#include "shell/drawing_surfaces.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

using vb::Integer;

// Digits with no leading blank, unlike vb::Str, which puts one before a number that is not
// negative; that suits pairs such as "12/30".
std::string plain(long long v) { return std::to_string(v); }

// Turns a condition's value into a QBColor number: 14 yellow, 10 green, 12 red, 0 black. -1 is no
// colour but tells the caller to leave the label's colour alone.
Integer conditionColourCode(Integer value) {
    switch (value) {
    case 1: return 14;
    case 2:
    case 3: return 10;
    case 4: return 12;
    case 5: return 0;
    default: return -1;
    }
}

// c must be the record of giCurrentChar: sections 3 and 5 fetch the title and the spell point
// limit by that index, while the figures beside them come from c.
void drawSection(frmCharStat1Form& sheet, Character& c, Integer section) {
    switch (section) {
    case 1: sheet.setCaption("\"" + c.Name.trimmed() + "\""); break;
    case 2:
        sheet.lblRaceInfo.setCaption(gsSexes(c.Sex) + " " + gudtRaces(c.Race).Name + " (" + gsAlignments(c.Alignment) +
                                     ")");
        break;
    case 3:
        sheet.lblGuildInfo.setCaption(kelcharGetTitle(giCurrentChar) + " (" + plain(c.Guilds(c.Guild).Level) + ")");
        break;
    case 4: sheet.lblStat(0).setCaption(vb::Str(vb::Int(c.Age / 365.0))); break;
    case 5:
        sheet.lblStat(1).setCaption(FormatMoney(c.SpellPoints, 0) + "/" +
                                    plain(kelcharGetMaxSpellPoints(giCurrentChar)));
        break;
    case 6: {
        // Half the guild level, halves rounded up, and at least 1: level 7 gives 4, level 8 also
        // 4, level 0 gives 1.
        double level = vb::Int(c.Guilds(c.Guild).Level / 2.0 + 0.5);
        if (level < 1) level = 1;
        sheet.lblStat(2).setCaption(vb::Str(level));
        break;
    }
    case 7:
        // Drawing this section also writes to the record: hits below 0 become 0 there, not just on
        // the label.
        if (c.Hits < 0) c.Hits = 0;
        sheet.lblStat(3).setCaption(plain(c.Hits) + "/" + plain(c.MaxHits));
        break;
    case 8:
        sheet.lblStat(4).setCaption(plain(static_cast<long long>(vb::Int(c.Attack))) + "/" +
                                    plain(static_cast<long long>(vb::Int(c.Defence))));
        break;
    case 9: sheet.lblStat(5).setCaption(FormatMoney(c.Experience, 0)); break;
    case 10:
        sheet.lblStat(6).setCaption(FormatMoney(c.Gold, 0));
        // The bank window follows the gold just while member 0 is on DungeonLevel 0.
        if (gudtCharacters(0).DungeonLevel == 0) kelUpdateBankWindow(CharDataRequest::Gold);
        break;
    case 11: {
        const RaceRecord& race = gudtRaces(c.Race);
        for (Integer i = 0; i <= 5; ++i) {
            vb::Label& l = sheet.lblStat(static_cast<Integer>(7 + i));
            l.setCaption(vb::Str(static_cast<long long>(c.Stats(i)) + c.StatMods(i)));
            // StatMods count in the shown figure but not in the colour: with a race maximum of 18,
            // a statistic of 22 stays white (15) and 23 turns light cyan (11).
            l.setForeColor(c.Stats(i) < race.MaxStats(i) + 5 ? vb::QBColor(15) : vb::QBColor(11));
        }
        break;
    }
    case 12:
        for (Integer u = 0; u <= 6; ++u) {
            vb::Label& l = sheet.lblSpecial(u);
            l.setVisible(c.Conditions(u) != 0);
            // Labels 0 and 1 alone change colour with the value; the rest just show or hide.
            if (u <= 1) {
                const Integer colour = conditionColourCode(c.Conditions(u));
                if (colour >= 0) l.setForeColor(vb::QBColor(colour));
            }
        }
        break;
    case 13: {
        const long last = gudtCharacters.UBound();
        if (last == 0) {
            sheet.lblGroupInfo.setCaption("You are Alone");
            break;
        }
        // The shown member's place is found by comparing names, and counted from 1 for the player.
        for (long i = 0; i <= last; ++i)
            if (gudtCharacters(i).Name == c.Name)
                sheet.lblGroupInfo.setCaption("Character" + vb::Str(i + 1) + " of" + vb::Str(last + 1));
        break;
    }
    case 14: sheet.imgCSketch.setPicture(kelServerPicture(c.Portrait > 0 ? c.Portrait : Integer(1))); break;
    default: break;
    }
}

}  // namespace

void views::kelcharStats(Integer force, Integer section) {
    kelGuard("MAINMOD2:kelcharStats", "", [&] {
        // These two lines belong to the acting character and go out before either early return, so
        // they are refreshed even when the sheet is closed or shows another member.
        if (section == 9 || section == 50) kelcharShowExpNeeded(giActiveChar, 9);
        if (section == 10 || section == 50) kelcharShowExpNeeded(giActiveChar, 10);
        if (force == 0 && giActiveChar != giCurrentChar) return;
        // Outside a game the sheet is closed, and a refresh does not open it again.
        frmCharStat1Form* sheet = frmCharStat1.instance();
        if (!sheet) return;
        Character& c = gudtCharacters(giCurrentChar);
        if (section == 50) {
            // Caption (1) and portrait (14) are outside the full redraw and have to be asked for
            // by number.
            for (Integer s = 2; s <= 13; ++s) drawSection(*sheet, c, s);
        } else {
            drawSection(*sheet, c, section);
        }
    });
}

}  // namespace keldar
