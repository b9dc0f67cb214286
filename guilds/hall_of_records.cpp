/*
 * Keeps the hall's best marks in a binary file of fixed-size records, one for each category. A
 * check reads the stored record, compares the challenger with it, and only then overwrites,
 * announces and logs it. The creature category compares ranks worked out by kelhalGetIndexValue,
 * experience is summed over the character's guilds, and the other categories compare the value the
 * caller passes. The file is opened on first use and its number is shared by reading and writing.
 */
#include "guilds/hall_of_records.h"

#include <cmath>

#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "guilds/guild_log.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/vb.h"
#include "spells/spell_lookups.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/worth.h"

namespace keldar {

// Indexed by category number, so the order must match the records in the file and the cases below:
// entry 7 names the experience record.
const char* const gsHallWords[12] = {"Strongest Character",
                                     "most Intelligent Character",
                                     "Wisest Character",
                                     "Healthiest Character",
                                     "most Attractive Character",
                                     "Quickest Character",
                                     "most powerful creature defeated",
                                     "most experience",
                                     "wealthiest character",
                                     "highest fighting ability",
                                     "highest spell knowledge & power level",
                                     "highest thieving ability"};

int giHallFile = 0;

namespace {

void openHall() {
    // Closing every file (a backup does) leaves the number stale; the file is then opened again.
    if (giHallFile != 0 && vb::IsOpen(giHallFile)) return;
    giHallFile = vb::FreeFile();
    try {
        vb::Open(kelDataPath("KDATA14.KEL"), vb::Mode::Binary, giHallFile);
    } catch (...) {
        // Back to 0, so the next call tries to open the file again.
        giHallFile = 0;
        throw;
    }
}

long round(double v) { return vb::CLng(v); }

}  // namespace

bool kelhalReadRecord(vb::Integer category, HallRecord& record) {
    try {
        openHall();
        // File positions count from 1 and a record takes 42 bytes: category 0 starts at byte 1,
        // category 2 at byte 85.
        vb::Get(giHallFile, 1 + 42L * category, record);
        return true;
    } catch (...) { return false; }
}

bool kelhalWriteRecord(vb::Integer category, const HallRecord& record) {
    try {
        openHall();
        vb::Put(giHallFile, 1 + 42L * category, record);
        return true;
    } catch (...) { return false; }
}

// The ranks are 32-bit, not 16-bit: a creature worth more than 32767 would fail to rank (0) and
// lose the creature record to any weaker one, and a high thieving product would rank 0.
vb::Long kelhalGetIndexValue(vb::Integer category, vb::Integer character, vb::Integer value) {
    vb::Long result = 0;
    kelGuard("HALL:kelhalGetIndexValue", ".", [&] {
        switch (category) {
        case 6: {
            vb::Integer m = monFindByNumber(value);
            // An unknown creature number leaves the rank at 0, below any creature of positive
            // worth.
            if (m < 0) return;
            result = vb::CLng(static_cast<vb::Single>(kelcharGetMonsterWorth(m).toDouble()));
            break;
        }
        case 9: {
            long r1 = kelcharGetRating(character, 1), r2 = kelcharGetRating(character, 2);
            long r3 = kelcharGetRating(character, 3), r4 = kelcharGetRating(character, 4);
            long A = r4;
            // Rating 4 counts in full and the others a fifth each, with rounding after each step,
            // so the order of the steps can change the result. Ratings 1 to 4 of 50, 33, 20 and 10
            // give 17, 27 and 31, then 19. Four ratings of 100 give 160, which is 100.
            A = round(0.2 * r2 + A);
            A = round(0.2 * r1 + A);
            A = round(0.2 * r3 + A);
            result = round(A / 160.0 * 100);
            break;
        }
        case 10: {
            const Character& c = gudtCharacters(character);
            // A is what the character has reached and B the most the spell table allows. One spell
            // taught at level 4 at most, known at 4 and cast at spell level 20, gives A = 12 and B
            // = 22, a rank of 55.
            long A = 0, B = 0;
            for (long s = 0; s < giNumSpells; ++s) {
                long tMax = 0, tKnown = 0;
                for (long g = 0; g < giNumGuilds; ++g) {
                    long t = gudtSpells(s).GuildLevels(g);
                    if (t > tMax) tMax = t;
                    long L = c.Guilds(g).Level;
                    // The same rule as for learning spells: teaching level t needs guild level 2t
                    // - 1.
                    if (L > 0 && t > 0 && L / 2.0 + 0.5 >= t && t > tKnown) tKnown = t;
                }
                long ls = kelcharGetSpellLevel(character, static_cast<vb::Integer>(s));
                if (ls > 0 && tKnown > 0) A = round(tKnown * std::log(static_cast<double>(ls)) + A);
                B = round(tMax * std::log(255.0) + B);
            }
            // Spell levels above 255 could carry A past B, so the rank is held to 100.
            if (A > B) A = B;
            // Raised by hand, because the division below is done in doubles and would give no
            // error for a zero B.
            if (B == 0) vb::raise(vb::errDivisionByZero);
            result = round(static_cast<double>(A) / B * 100);
            break;
        }
        case 11: {
            const Character& c = gudtCharacters(character);
            // A rating of 70 with a stat total of 20 gives 1400, a rank of 40.
            long P = static_cast<long>(kelcharGetRating(character, 0)) * (c.Stats(5) + c.StatMods(5));
            if (P < 1) P = 1;
            result = round(P / 3500.0 * 100);
            break;
        }
        default: break;
        }
    });
    return result;
}

void kelhalCheckRecord(vb::Integer category, vb::Integer character, vb::Currency value) {
    kelGuard("HALL:kelhalCheckRecord", ".", [&] {
        HallRecord rec;
        // A record that cannot be read is not beaten: a blank record would announce and log a
        // record that is never written.
        if (!kelhalReadRecord(category, rec)) vb::raise(vb::errDeviceIO);
        const Character& c = gudtCharacters(character);
        if (category == 6) {
            vb::Integer code = vb::CInt(value);
            // For creatures, value and the stored record are monster numbers, not worths. Both are
            // ranked from the present tables, and a tie leaves the old record standing.
            vb::Long now = kelhalGetIndexValue(6, character, code);
            vb::Long old = kelhalGetIndexValue(6, character, vb::CInt(rec.Value));
            if (now <= old) return;
        } else if (category == 7) {
            vb::Currency total;
            for (long g = 0; g <= c.Guilds.UBound(); ++g) {
                if (c.Guilds(g).Level <= 0) continue;
                // The current guild's experience is taken from the character itself, the others'
                // from their guild entries: 500 now and 300 in another guild make 800. The value
                // passed in is not used for this category.
                total += g == c.Guild ? c.Experience : c.Guilds(g).Experience;
            }
            if (total <= rec.Value) return;
            value = total;
        } else if (value <= rec.Value) {
            return;
        }
        std::string name = vb::RTrim(c.Name.str());
        // Must be compared before Holder is overwritten below, or each record would seem to be the
        // holder's own.
        bool sameHolder = vb::RTrim(rec.Holder.str()) == name;
        rec.Value = value;
        rec.Holder = c.Name.str();
        rec.Date = vb::DayNumber(vb::Today());
        kelhalWriteRecord(category, rec);
        // A creature record, or a holder beating their own mark, is stored without a message or
        // log entry.
        if (category == 6 || sameHolder) return;
        const char* word = gsHallWords[category];
        if (gbInGame) {
            // With a single character in the table the message speaks to the player; otherwise it
            // gives the name.
            if (gudtCharacters.UBound() == 0)
                kelAddMessage(std::string("You have just set the record for ") + word + "!");
            else kelAddMessage("\"" + name + "\" just set the record for " + word + "!");
        }
        kelcharWriteGuildLogEntry(
            c.Guild, "\"" + name + "\" set the record for " + word + " with a value of " + FormatMoney(value, 0) + ".");
    });
}

}  // namespace keldar
