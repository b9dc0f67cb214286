/*
 * Builds the first contents of a new world's files from constants, from the loaded game tables and
 * from predefined texts and bounties. The guild masters, the hall and the library are laid out in
 * memory here and written in one go, while guild spells, news and bounties are handed to functions
 * of other modules. The monster and item tables and the counts such as giNumGuilds drive the
 * loops, so they must be loaded first. Except for kelCreateGMFile, each creator runs inside kelTry
 * with its own answer to an error.
 */
#include "startup/chronicle_creators.h"

#include <vector>

#include "guilds/bounty_list.h"
#include "guilds/guild_log.h"
#include "guilds/guild_masters.h"
#include "guilds/hall_of_records.h"
#include "guilds/library_file.h"
#include "guilds/news.h"
#include "monsters/monster_lookups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/end.h"
#include "platform/vb/vb.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/file_image.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/info_files.h"
#include "startup/messages.h"

namespace keldar {

const DefaultGuildMaster gudtDefaultGuildMasters[12] = {
    {"Aldric Thornwood", 64}, {"Brenna Ironhand", 56},   {"Corvin Ashgrave", 62},    {"Delphine Marrow", 48},
    {"Edmund Greyfell", 67},  {"Fenwick Stormholt", 77}, {"Gisela Brightwater", 56}, {"Hadrian Coldmere", 54},
    {"Isolde Vantreck", 52},  {"Jorund Halvask", 61},    {"Kestrel Moonbrook", 48},  {"Lysander Quill", 65},
};

namespace {

// The first holders of the hall's categories (at most 30 characters each).
const char* const kHallHolders[8] = {"Torvald the Mighty", "Mirela Starweaver", "Osric the Wise",
                                     "Bram Oakenshield",   "Seraphine Gale",    "Nimble Pip",
                                     "Garrick Blackblade", "Ysolde the Grey"};

// One line of the first hall. The entry {18, 2} of category 2, for example, becomes a record with
// value 18 held by kHallHolders[2].
struct FirstRecord {
    long value;
    int holder;  // index into kHallHolders; -1 for "Nothing"
};
// Categories 0 to 11, then the closing record.
const FirstRecord kFirstRecords[13] = {{14, 0},      {15, 1},      {18, 2}, {14, 3}, {15, 4}, {17, 5}, {1, 0},
                                       {1322451, 0}, {5466453, 5}, {17, 6}, {6, 7},  {15, 5}, {0, -1}};

// A whole number from lo to hi.
Integer randomBetween(int lo, int hi) { return static_cast<Integer>(vb::Int(vb::Rnd() * (hi - lo + 1)) + lo); }

}  // namespace

// Works in two passes: the first fills the blank names in gudtGuildMasters and remembers which
// guilds it touched, the second puts just those records into the file image and the log.
void kelCreateGMFile(Integer keepTable) {
    kelSetLoadingCaption("Creating GM File...");
    // The upper bound is inclusive, hence the minus one: 16 guilds give elements 0 to 15. ReDim
    // drops the old masters, so each of the twelve defaults is appointed afresh.
    if (keepTable == 0) gudtGuildMasters.ReDim(0, giNumGuilds - 1L);
    // A bit mask with one bit per guild number, carried from the first pass to the second. It is
    // needed because after the first pass a new master can no longer be told from an old one by
    // its name.
    Long appointed = 0;
    for (Integer g = 0; g < 12; ++g) {
        NameEntry& master = gudtGuildMasters(g);
        // A guild that has a master keeps its bit clear, so it is neither rewritten nor logged.
        if (!master.Name.empty()) continue;
        master.Name = gudtDefaultGuildMasters[g].Name;
        master.Value = gudtDefaultGuildMasters[g].Level;
        appointed = SetBit(g, vb::Currency(static_cast<long>(appointed)), 1);
    }
    // The file is made whole in memory, from what it holds when the table is kept, and renamed
    // over the old one, so a run killed while writing leaves the old masters or the new, never a
    // file cut short; the appointments are logged once the file stands.
    const std::string path = kelDataPath("KDATA7.KEL");
    RecordImage file(kGuildMasterRecordLength,
                     keepTable != 0 && FileExists(path) ? vb::readWholeFile(path) : std::string());
    std::vector<GuildLogEntry> log;
    try {
        file.put(1, std::string(kelVersionStamp));
        for (Integer g = 0; g < giNumGuilds; ++g) {
            // Guilds passed over here keep whatever bytes the image was started with. Guilds from
            // 12 up have no default and are always passed over.
            if (!TestBit(g, vb::Currency(static_cast<long>(appointed)))) continue;
            // Record 1 is the stamp, so guild 0 goes to record 2 and guild 11 to record 13. The
            // log entry is added after the put, so it exists only for a record that reached the
            // image.
            file.put(g + 2L, gudtGuildMasters(g));
            log.push_back({g, vb::DayNumber(vb::Today()),
                           "\"" + vb::RTrim(gudtGuildMasters(g).Name) + "\" was appointed GuildMaster."});
        }
    } catch (...) {
        // Saves and logs the appointments that were made before the failure, then passes the error
        // on to the caller. The file is written first, so a failed write leaves no log entry for
        // it.
        vb::writeFileAtomically(path, file.bytes());
        if (!log.empty()) kelAppendGuildLogEntries(log);
        throw;
    }
    vb::writeFileAtomically(path, file.bytes());
    if (!log.empty()) kelAppendGuildLogEntries(log);
}

void kelCreateHallFile() {
    kelTry(
        [&] {
            kelSetLoadingCaption("Creating Hall File...");
            vb::Packer file;
            // The records are packed end to end in category order, so a record's position is its
            // category. The last one has value 0 and holder -1, which becomes "Nothing".
            for (long c = 0; c < 13; ++c) {
                HallRecord r;
                r.Value = vb::Currency(kFirstRecords[c].value);
                r.Holder = kFirstRecords[c].holder < 0 ? "Nothing" : kHallHolders[kFirstRecords[c].holder];
                r.Date = 0;
                file("", r);
            }
            vb::writeFileAtomically(kelDataPath("KDATA14.KEL"), std::string(file.out.begin(), file.out.end()));
        },
        [&](const vb::Error&) {});
}

void kelCreateLibraryFile() {
    kelTry(
        [] {
            kelSetLoadingCaption("Creating Library File...");
            const std::string path = kelDataPath("KDATA13.KEL");
            const Long today = vb::DayNumber(vb::Today());
            auto first = [](Integer type) { return giMonsterTypeIndex(type, 0); };
            // Ten monster numbers, counted from the first monster of types 0, 1, 7, 8, 9 and 14. A
            // number outside the monster table matches no pass of the loop below and is simply not
            // used.
            const Integer known[] = {Integer(first(0) + 5),
                                     Integer(first(0) + 1),
                                     first(7),
                                     Integer(first(7) + 1),
                                     first(8),
                                     Integer(first(8) + 1),
                                     first(14),
                                     Integer(first(14) + 1),
                                     first(1),
                                     first(9)};
            // Counted as entries are marked, not taken from the size of the list, so the header
            // agrees with the entries written.
            Integer knownMonsters = 0, knownItems = 0;
            // An entry nothing is known of carries its own identity code, so re-indexing never
            // takes it for another monster or item.
            std::vector<LibraryEntry> entries;
            for (Integer i = 0; i < giNumMonsters; ++i) {
                LibraryEntry e;
                e.Code = gudtMonsters(i).Code;
                e.Knowledge = -1;
                e.Source = 0;
                for (Integer k : known) {
                    if (k != i) continue;
                    e.Knowledge = 4;
                    // Rnd is at least 0 and below 1, so Int(Rnd * 5) + 1 gives 1 to 5. The date is
                    // drawn the same way, 2 to 6 days before today.
                    e.Count = vb::Currency(static_cast<long>(randomBetween(1, 5)));
                    e.Date = today - randomBetween(2, 6);
                    e.Place = "?";
                    ++knownMonsters;
                    // Stops at the first match, so a monster listed twice is still counted once.
                    break;
                }
                entries.push_back(e);
            }
            for (Integer i = 0; i < giNumItems; ++i) {
                const ItemRecord& item = gudtItems(i);
                LibraryEntry e;
                e.Code = item.Code;
                e.Knowledge = -1;
                e.Source = -1;
                // An uncursed item of level 1 is known from the start up to and including a base
                // price of 200000; at 200001 it is not.
                if (item.Level == 1 && item.BasePrice <= 200000 && item.Cursed == 0) {
                    e.Knowledge = 4;
                    e.Count = vb::Currency(1L);
                    e.Date = today - randomBetween(2, 6);
                    e.Place = "1";
                    ++knownItems;
                }
                entries.push_back(e);
            }
            // The header (slot counts, then the known counts) and the entries, written at once.
            vb::Packer file;
            file.put(giNumMonsters);
            file.put(giNumItems);
            file.put(knownMonsters);
            file.put(knownItems);
            // Monsters come first and items follow without a divider, so item i is entry
            // giNumMonsters + i: with 300 monsters, item 0 is entry 300. A reader needs the counts
            // in the header to find the border.
            for (const LibraryEntry& e : entries) file("", e);
            vb::writeFileAtomically(path, std::string(file.out.begin(), file.out.end()));
        },
        [](const vb::Error& e) {
            vb::MsgBox(
                "Error '" + e.Description + "' Creating Library File.  Is Keldar correctly installed?\rAborting.",
                vb::vbExclamation, "Error!");
            vb::End();
        });
}

void kelCreateGuildSpellFile() {
    kelTry(
        [&] {
            kelSetLoadingCaption("Creating Guild Spell File...");
            writeGuildSpellFile(kelDataPath("KDATA22.KEL"));
        },
        [&](const vb::Error&) {});
}

void kelCreateNewsFile() {
    kelTry(
        [] {
            // If the text cannot be read, the error leaves before kelAddNewsEntry and no entry is
            // added.
            std::string text = kelReadInfoFile("KDATA16.KEL", 0);
            kelAddNewsEntry(text);
        },
        [](const vb::Error& e) {
            vb::MsgBox("Error '" + e.Description + "' occurred in MAINMOD:kelCreateNewsFile!", vb::vbOKOnly);
        });
}

void kelCreateBountyFile() {
    kelTry(
        [] {
            // Drops bounties left in memory; the list starts over as a single element with Kind
            // -1.
            gudtBounties.ReDim(0, 0);
            gudtBounties(0) = Bounty{};
            gudtBounties(0).Kind = -1;
            for (Integer n = 0; n <= 1; ++n) {
                PredefinedBounty entry;
                // An entry that cannot be had is passed over and the next one is still tried.
                if (!kelReadBountyEntry(n, entry)) continue;
                Bounty bounty = kelMakeBountyFromEntry(entry);
                kelAddBountyEntry(bounty);
                // Written after each addition, so an error on the second entry leaves the first
                // one on disk.
                kelWriteBountyFile();
            }
        },
        [](const vb::Error& e) {
            vb::MsgBox("Error '" + e.Description + "' occurred creating the bounty file!", vb::vbExclamation, "Error!");
        });
}

}  // namespace keldar
