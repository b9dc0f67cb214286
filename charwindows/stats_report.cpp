/*
 * Prints the lines of a character's statistics report that surround the drawn page: a heading with
 * the carried and banked items, the guild section, and a trailer. Each line goes through fileLine
 * to kelPrintLine at row and column -1. The start function raises gbWritingStats and the end
 * function clears it, so they must bracket the drawing in that order. The guild section leaves the
 * flag alone.
 */
#include "charwindows/stats_report.h"

#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/identification.h"
#include "platform/vb/vb.h"
#include "shell/message_line.h"
#include "shell/print_line.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/vocabulary.h"

namespace keldar {

vb::Integer gbWritingStats = 0;

namespace {

using vb::Integer;

void fileLine(vb::PictureBox& pic, const std::string& text, Integer style = kPrintBold) {
    kelPrintLine(pic, -1, -1, text, style);
}

}  // namespace

void kelcharStatsReportStart(vb::PictureBox& pic, Integer who) {
    // Raised before the first line is printed, so that the heading already counts as part of the
    // report.
    gbWritingStats = -1;
    kelAddMessage("BETA: Writing Character Statistics to File...");
    const Character& c = gudtCharacters(who);
    fileLine(pic, "  VERSION: 0.97b");
    fileLine(pic, "CHARACTER: \"" + vb::RTrim(c.Name.str()) + "\" (" + gsAlignments(c.Alignment) + " " +
                      gudtRaces(c.Race).Name + ")");
    fileLine(pic, "");
    fileLine(pic, "ITEM INFO");
    // Slot numbers are printed from 0, unlike the quick slots' "Item #1" for slot 0. Str puts a
    // space before the number, so an equipped item in slot 3 begins "*  3. ".
    for (Integer i = 0; i <= 39; ++i) {
        const CharItem& slot = c.Items(i);
        if (slot.Item < 1) continue;
        fileLine(pic,
                 std::string(slot.Equipped == 1 ? "* " : "  ") + vb::Str(i) + ". " +
                     kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges),
                 kPrintPlain);
    }
    fileLine(pic, "");
    fileLine(pic, "BANK ITEM INFO");
    for (Integer i = 0; i <= 39; ++i) {
        const CharItem& slot = c.BankItems(i);
        if (slot.Item <= 0) continue;
        fileLine(pic, vb::Str(i) + ". " + kelItemName(slot.Item, slot.IDLevel, slot.Alignment, slot.Charges),
                 kPrintPlain);
    }
    fileLine(pic, "");
}

void kelcharStatsReportGuilds(vb::PictureBox& pic, Integer who) {
    const Character& c = gudtCharacters(who);
    fileLine(pic, "");
    fileLine(pic, "GUILD INFO");
    for (Integer g = 0; g < giNumGuilds; ++g) {
        const CharGuild& entry = c.Guilds(g);
        if (entry.Level <= 0) continue;
        fileLine(pic,
                 gudtGuilds(g).Name + " (" + vb::CStr(entry.Level) + ") " + vb::CStr(entry.AttackPart) + "/" +
                     vb::CStr(entry.DefencePart),
                 kPrintPlain);
    }
    fileLine(pic, "");
    fileLine(pic, "Abilities (Lead Guild)");
    for (Integer k = 0; k <= 5; ++k) {
        // The ability's factor and guild are read from the globals gsngAbilityFactor and
        // giAbilityGuild, so they must be used before the next call.
        kelcharGetGuildAbility(who, k, true);
        if (gsngAbilityFactor > 0)
            fileLine(pic, gsAbilities(k) + " (" + gudtGuilds(giAbilityGuild).Name + ")", kPrintPlain);
    }
    fileLine(pic, "");
}

void kelcharStatsReportEnd(vb::PictureBox& pic) {
    fileLine(pic, "");
    fileLine(pic, "***** END OF CHARACTER *****");
    fileLine(pic, "");
    kelAddMessage("BETA: Finished writing Character Statistics...");
    // Cleared last, so the trailer is still printed with the flag set.
    gbWritingStats = 0;
}

}  // namespace keldar
