// A new world: every game-state file the loader creates on a fresh installation, with its exact
// size and first records, and the stock, library and guild-master rules on small tables.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>

#include "city/store_files.h"
#include "dungeon/automap_file.h"
#include "guilds/guild_log.h"
#include "guilds/guild_masters.h"
#include "guilds/hall_of_records.h"
#include "guilds/news.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "platform/forms/screen.h"
#include "platform/win32/registry.h"
#include "startup/chronicle_creators.h"
#include "startup/data_loader.h"
#include "startup/maze_store_creators.h"
#include "startup/registry_settings.h"
#include "tests/startup_flow/world_fixture.h"

namespace keldar {
namespace {

// Every test starts with the fixed files of the small world on disk and no tables in memory. A
// test then either runs the whole loader or calls single creators. A creator that works from
// tables finds only what was loaded before it, so those tests read the data files they depend on
// first and in order. Most expected sizes are worked out from the fixture's levels and guild
// count.
class WorldCreation : public test::WorldTest {
protected:
    void SetUp() override {
        // The base step has to come first: it clears the state an earlier test left in the
        // globals, and the files are then written into the folder it sets up.
        WorldTest::SetUp();
        installFixedFiles();
    }
    // Sums rows times columns over the levels: three levels of 6 x 6 give 108.
    Long totalSquares() const {
        Long n = 0;
        for (const auto& l : levels) n += Long{l.size} * l.size;
        return n;
    }
    // Adds up the highest area numbers, so area 0 of a level is not counted: 2 + 3 + 1 = 6,
    // although the levels hold nine areas.
    Integer totalRooms() const {
        Integer n = 0;
        for (const auto& l : levels) n += l.rooms;
        return n;
    }
    std::string setting(const char* name) { return regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, name, REG_SZ); }
};

TEST_F(WorldCreation, AFreshInstallationCreatesEveryGameFileAndStarts) {
    kelReadAllData();
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->shown.front().prompt;
    const long n = static_cast<long>(levels.size());

    // The automap: the stamp, two marks of 1, and rows x columns + 1 zero records per level.
    EXPECT_EQ(size("DATA/KDATA8.KEL"), (3 + totalSquares() + n) * 10);
    // With three levels of 36 squares the size above is (3 + 108 + 3) * 10 = 1140 bytes. Record
    // numbers count from 1.
    EXPECT_EQ(record<std::string>("DATA/KDATA8.KEL", 1, 10), "0.97b");
    EXPECT_EQ(record<Long>("DATA/KDATA8.KEL", 2, 10), 1);
    EXPECT_EQ(record<Long>("DATA/KDATA8.KEL", 3, 10), 1);

    // The room file: the level count, each level's rooms, then five records per room.
    EXPECT_EQ(size("DATA/KDATA10.KEL"), (n + 1 + 5L * totalRooms()) * 34);
    // In numbers: 1 count, 3 room totals and 5 * 6 room records make 34 records of 34 bytes.
    EXPECT_EQ(record<Integer>("DATA/KDATA10.KEL", 1, 34), n);
    for (long l = 1; l <= n; ++l) EXPECT_EQ(record<Integer>("DATA/KDATA10.KEL", l + 1, 34), levels[l - 1].rooms);
    MonsterGroup emptyGroup;
    // An empty group is stored with -1 as its serial, so the expected value must carry it before
    // whole groups are compared.
    emptyGroup.BountySerial = -1;
    // The first room starts at record n + 2 = 5 and the last at 30. Of a room's five records, r to
    // r + 3 are its monster groups and r + 4 is its header.
    for (long r = n + 2; r < n + 2 + 5L * totalRooms(); r += 5) {
        for (long s = 0; s < 4; ++s) EXPECT_EQ(record<MonsterGroup>("DATA/KDATA10.KEL", r + s, 34), emptyGroup);
        EXPECT_EQ(record<RoomHeader>("DATA/KDATA10.KEL", r + 4, 34), RoomHeader{});
    }
    // Checks the raw byte as well as the unpacked group: record 5 starts at byte 136, so the
    // serial of the very first group lies at 162.
    EXPECT_EQ(at<Integer>("DATA/KDATA10.KEL", (n + 1) * 34 + 26), -1);  // the bounty serial at byte 26

    // The mirror: the count, strictly increasing level positions, a copy of every square.
    EXPECT_EQ(size("DATA/KDATA36.KEL"), 2 + 4 * n + 14 * totalSquares());
    EXPECT_EQ(at<Integer>("DATA/KDATA36.KEL", 0), n);
    // Positions in this file count from 1. After the 2-byte count and three 4-byte pointers the
    // first square is at 15, and each level adds 14 * 36 = 504, which gives 15, 519 and 1023.
    Long expected = static_cast<Long>(4 * n + 3);
    for (long l = 1; l <= n; ++l) {
        // The pointer of level l follows the 2-byte count, so it sits at byte 2 + 4 * (l - 1).
        Long p = at<Long>("DATA/KDATA36.KEL", static_cast<std::size_t>(4 * l - 2));
        EXPECT_EQ(p, expected) << "level " << l;
        const Integer side = levels[l - 1].size;
        // A step of 7 samples squares 1, 8, 15, 22, 29 and 36, so both ends of a 36-square level
        // are compared. The p - 1 turns the stored position into a byte offset.
        for (Integer i = 1; i <= side * side; i += 7)
            EXPECT_EQ(at<MazeSquare>("DATA/KDATA36.KEL", static_cast<std::size_t>(p - 1 + 14 * (i - 1))),
                      square(static_cast<Integer>(l), i));
        expected += 14 * side * side;
    }

    // The placed-item counts: 2N + 2 zero bytes.
    EXPECT_EQ(readFile("DATA/KDATA37.KEL"), std::string(static_cast<std::size_t>(2 * n + 2), '\0'));

    // The chronicle files.
    EXPECT_EQ(size("DATA/KDATA14.KEL"), 546);
    EXPECT_EQ(size("DATA/KDATA13.KEL"), 8 + 58 * (32 + 8));
    EXPECT_EQ(size("DATA/KDATA22.KEL"), 9 + 4 * 5 * numGuilds);
    EXPECT_EQ(record<std::string>("DATA/KDATA7.KEL", 1, 128), "0.97b");
    // One entry per guild, because on a fresh installation every post is empty and gets its
    // default master.
    EXPECT_EQ(kelReadGuildLog().size(), 12u);
    EXPECT_EQ(kelGetNumNewsEntries(), 1);
    EXPECT_EQ(kelReadNewsEntry(1), "(Today) The town of Keldar opens its gates.");
    // Asserted, not just expected, because the next lines index both entries. Predefined entry 1,
    // with text 1, comes out ahead of entry 0, with text 0.
    ASSERT_EQ(gudtBounties.UBound(), 1);
    EXPECT_EQ(gudtBounties(0).Text, "Bring the lost ring.");
    EXPECT_EQ(gudtBounties(1).Text, "Slay the rat.");

    // The character file: the stamp and no characters.
    EXPECT_EQ(size("DATA/KDATA4.KEL"), 2 * 2900);
    EXPECT_EQ(record<std::string>("DATA/KDATA4.KEL", 1, 2900), "0.97b");
    EXPECT_EQ(record<Integer>("DATA/KDATA4.KEL", 2, 2900), 0);

    // The stores were read back, the library stays open, the fonts have their defaults.
    EXPECT_EQ(gudtStoreStock(0).Counts(0), 99);
    // The library handle stays non-zero after the load, while the maze and automap handles checked
    // at the end are back to 0.
    EXPECT_NE(giLibraryFile, 0);
    EXPECT_EQ(gsProFont, "Courier New");
    EXPECT_EQ(gsngProFontSize, 9.0f);
    EXPECT_EQ(gsNonProFont, "MS Sans Serif");
    EXPECT_EQ(gsngNonProFontSize, 8.0f);
    // The registry holds the font sizes as text, so 9.0 is compared as "9".
    EXPECT_EQ(setting("Pro"), "Courier New");
    EXPECT_EQ(setting("ProSize"), "9");
    EXPECT_EQ(setting("NonProSize"), "8");
    EXPECT_EQ(giMazeFile, 0);
    EXPECT_EQ(giAutoMapFile, 0);
}

// The automap creator writes one record more per level than the reader addresses: with levels of
// one size every level's squares still fall inside the file, each on its own record.
TEST_F(WorldCreation, TheAutomapReaderFindsEveryLevelsSquaresInANewFile) {
    kelCreateAutoMapFile();
    const long records = size("DATA/KDATA8.KEL") / 10;
    std::set<Long> seen;
    for (Integer l = 1; l <= static_cast<Integer>(levels.size()); ++l) {
        // The header is filled in by hand because no level is opened here. It also bounds the two
        // loops below, so it must be set before them.
        gudtLevelHeader.Rows = gudtLevelHeader.Columns = levels[static_cast<std::size_t>(l - 1)].size;
        for (Integer y = 1; y <= gudtLevelHeader.Rows; ++y)
            for (Integer x = 1; x <= gudtLevelHeader.Columns; ++x) {
                // The three leading records are not squares, hence r > 3. The set's insert reports
                // false for a number already seen, so two squares sharing a record fail here,
                // across levels too.
                Long r = kelmazAutoMapRecord(l, x, y);
                EXPECT_GT(r, 3);
                EXPECT_LE(r, records);
                EXPECT_TRUE(seen.insert(r).second) << "level " << l << " square " << x << "," << y;
            }
    }
}

TEST_F(WorldCreation, StoreStockFollowsPriceLevelAlignmentAndTheSpecialCodes) {
    // The item table must be loaded first: the stock is chosen from it, and its stamp is copied
    // into record 2 of the new file.
    ASSERT_TRUE(kelReadDataFile("KDATA3.KEL"));
    kelCreateStoreFile();
    EXPECT_EQ(size("DATA/KDATA6.KEL"), (3 + 8) * 16);
    EXPECT_EQ(record<std::string>("DATA/KDATA6.KEL", 1, 16), "0.97b");
    EXPECT_EQ(record<Integer>("DATA/KDATA6.KEL", 2, 16), kItemStamp);
    EXPECT_EQ(record<Integer>("DATA/KDATA6.KEL", 3, 16), 8);
    // What one stock slot must hold. A slot left empty is all zeros, so a TableIndex of 0 does not
    // by itself mean item 0; item 0 in stock also has its code, 2000.
    struct Case {
        const char* what;
        Integer index, code;
        std::array<Integer, 5> counts;
    };
    // The cases run in step with the fixture's item rows. Item 6 has mask 14 = 2 + 4 + 8, so bits
    // 1, 2 and 3 each put one piece in the count of the same number. Item 3 is cursed, costs
    // nothing and has level 5, yet its code alone gets it stocked.
    const Case cases[] = {
        {"level 0, unaligned: 99", 0, 2000, {99, 0, 0, 0, 0}},
        {"level 1, unaligned: 5", 1, 2001, {5, 0, 0, 0, 0}},
        {"too dear", 0, 0, {0, 0, 0, 0, 0}},
        {"code 358 in any case: one good", 3, 358, {0, 1, 0, 0, 0}},
        {"price 0", 0, 0, {0, 0, 0, 0, 0}},
        {"level 2", 0, 0, {0, 0, 0, 0, 0}},
        {"aligned: one of each alignment bit", 6, 2006, {0, 1, 1, 1, 0}},
        {"cursed", 0, 0, {0, 0, 0, 0, 0}},
    };
    for (long i = 0; i < 8; ++i) {
        SCOPED_TRACE(cases[i].what);
        // Three header records come first, so table index i is at record i + 4.
        StoreEntry e = record<StoreEntry>("DATA/KDATA6.KEL", i + 4, 16);
        EXPECT_EQ(e.TableIndex, cases[i].index);
        EXPECT_EQ(e.Code, cases[i].code);
        for (long c = 0; c <= 4; ++c) EXPECT_EQ(e.Counts(c), cases[i].counts[static_cast<std::size_t>(c)]);
        EXPECT_EQ(gudtStoreStock(i), e);
    }
}

TEST_F(WorldCreation, TheConfinementStoreStocksTheFirstCreaturesOfSixTypes) {
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA5.KEL"));
    // Has to run after the monsters are read and before the store is made, since the stock is
    // picked by the first creature of a type.
    monIndexMonsterTypes();
    kelCreateCStoreFile();
    EXPECT_EQ(record<Integer>("DATA/KDATA15.KEL", 2, 16), kMonsterStamp);
    EXPECT_EQ(record<Integer>("DATA/KDATA15.KEL", 3, 16), 32);
    // Type 7 has one creature (15), so F(7) + 1 is the first of type 8.
    const std::set<long> stocked{1, 2, 3, 15, 16, 17, 18, 28, 29};
    // By the fixture's numbering the stock covers types 0, 1, 7, 8, 9 and 14. Types 1 and 9 give
    // one creature, 3 and 18, and the others their first and the one after it, so 16 is reached
    // from both 7 and 8.
    for (long i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        StoreEntry e = record<StoreEntry>("DATA/KDATA15.KEL", i + 4, 16);
        if (!stocked.count(i)) {
            EXPECT_EQ(e, StoreEntry{});
            continue;
        }
        EXPECT_EQ(e.TableIndex, i);
        EXPECT_EQ(e.Code, 1000 + i);
        // The two pieces go into the count numbered by the creature's alignment, which is its
        // index modulo 3 in this world: creature 17 has alignment 2, so Counts(2) is 2 and the
        // rest are 0.
        for (long c = 0; c <= 4; ++c) EXPECT_EQ(e.Counts(c), c == gudtMonsters(i).Alignment ? 2 : 0);
    }
}

TEST_F(WorldCreation, TheLibraryKnowsTheSeedCreaturesAndTheCheapFirstLevelItems) {
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA3.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA5.KEL"));
    monIndexMonsterTypes();
    kelCreateLibraryFile();
    const std::string lib = "DATA/KDATA13.KEL";
    // Four 2-byte numbers, then one 58-byte entry for each of the 32 monsters and 8 items, the
    // placeholder monster 0 included.
    EXPECT_EQ(size(lib), 8 + 58 * 40);
    EXPECT_EQ(at<Integer>(lib, 0), 32);
    EXPECT_EQ(at<Integer>(lib, 2), 8);
    EXPECT_EQ(at<Integer>(lib, 4), 9);  // monsters known
    EXPECT_EQ(at<Integer>(lib, 6), 3);  // items known
    // The fixture holds the clock still, so this is the same day the creator saw.
    const Long today = vb::DayNumber(vb::Today());
    const std::set<long> knownMonsters{2, 3, 6, 15, 16, 17, 18, 28, 29};
    for (long i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        LibraryEntry e = at<LibraryEntry>(lib, static_cast<std::size_t>(8 + 58 * i));
        EXPECT_EQ(e.Code, 1000 + i);
        EXPECT_EQ(e.Source, 0);
        EXPECT_EQ(e.Kills, 0);
        EXPECT_EQ(e.FirstRecorder.str(), std::string(30, ' '));
        // Count and date of a known creature are checked as ranges, 1 to 5 and two to six days
        // back. Unknown ones have Knowledge -1, no count and a blank place. Places are padded to 8
        // characters.
        if (knownMonsters.count(i)) {
            EXPECT_EQ(e.Knowledge, 4);
            EXPECT_GE(e.Count, vb::Currency(1));
            EXPECT_LE(e.Count, vb::Currency(5));
            EXPECT_GE(e.Date, today - 6);
            EXPECT_LE(e.Date, today - 2);
            EXPECT_EQ(e.Place.str(), "?       ");
        } else {
            EXPECT_EQ(e.Knowledge, -1);
            EXPECT_EQ(e.Count, vb::Currency(0));
            EXPECT_EQ(e.Date, 0);
            EXPECT_EQ(e.Place.str(), std::string(8, ' '));
        }
    }
    // Items: level exactly 1, not too dear (a price of 0 counts), not cursed.
    const std::set<long> knownItems{1, 4, 6};
    for (long i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        // Items follow all the monsters, so item 0 is entry 32, at byte 8 + 58 * 32 = 1864.
        LibraryEntry e = at<LibraryEntry>(lib, static_cast<std::size_t>(8 + 58 * (32 + i)));
        EXPECT_EQ(e.Code, gudtItems(i).Code);
        EXPECT_EQ(e.Source, -1);
        EXPECT_EQ(e.Knowledge, knownItems.count(i) ? 4 : -1);
        EXPECT_EQ(e.Count, vb::Currency(knownItems.count(i) ? 1 : 0));
        EXPECT_EQ(e.Place.str(), knownItems.count(i) ? "1       " : "        ");
    }
}

TEST_F(WorldCreation, TheHallStartsWithItsFirstHolders) {
    kelCreateHallFile();
    ASSERT_EQ(size("DATA/KDATA14.KEL"), 546);
    const long values[13] = {14, 15, 18, 14, 15, 17, 1, 1322451, 5466453, 17, 6, 15, 0};
    std::set<std::string> holders;
    // Thirteen records of 42 bytes make the 546. The last one belongs to nobody and is kept out of
    // the set of holders.
    for (long c = 0; c < 13; ++c) {
        HallRecord r = at<HallRecord>("DATA/KDATA14.KEL", static_cast<std::size_t>(42 * c));
        EXPECT_EQ(r.Value, vb::Currency(values[c])) << c;
        EXPECT_EQ(r.Date, 0);
        if (c < 12) holders.insert(r.Holder.trimmed());
        else EXPECT_EQ(r.Holder.trimmed(), "Nothing");
    }
    // Twelve places minus the repeats checked below: one holder has places 0, 6 and 7, another 5,
    // 8 and 11, which leaves 12 - 2 - 2 = 8 different names.
    EXPECT_EQ(holders.size(), 8u);
    auto holder = [&](long c) { return at<HallRecord>("DATA/KDATA14.KEL", static_cast<std::size_t>(42 * c)).Holder; };
    EXPECT_EQ(holder(0), holder(6));
    EXPECT_EQ(holder(0), holder(7));
    EXPECT_EQ(holder(5), holder(8));
    EXPECT_EQ(holder(5), holder(11));
}

TEST_F(WorldCreation, GuildMastersAreAppointedOnlyWhereAPostIsEmpty) {
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    // With no masters in memory, all twelve defaults are written. Record 1 is the stamp, so guild
    // g is at record g + 2.
    kelCreateGMFile(0);
    const Integer defaults[12] = {64, 56, 62, 48, 67, 77, 56, 54, 52, 61, 48, 65};
    for (long g = 0; g < 12; ++g) {
        NameEntry m = record<NameEntry>("DATA/KDATA7.KEL", g + 2, 128);
        EXPECT_EQ(m.Name, gudtDefaultGuildMasters[g].Name);
        EXPECT_EQ(m.Value, defaults[g]);
    }
    std::vector<GuildLogEntry> log = kelReadGuildLog();
    ASSERT_EQ(log.size(), 12u);
    EXPECT_EQ(log[5].Guild, 5);
    EXPECT_EQ(log[5].Text, "\"Fenwick Stormholt\" was appointed GuildMaster.");

    // The master of guild 5 is deleted: only record 7 changes and one entry is logged.
    gudtGuildMasters(3).Name = "Someone Else";
    // Both changes are made in memory only. Guild 3 still has a name, so its record on disk keeps
    // the default; guild 5 is empty and gets its default back.
    gudtGuildMasters(5).Name = "";
    std::string before = readFile("DATA/KDATA7.KEL");
    kelCreateGMFile(-1);
    std::string after = readFile("DATA/KDATA7.KEL");
    // Record 7 covers bytes 768 to 895; the two comparisons leave out just that stretch.
    EXPECT_EQ(after.substr(0, 6 * 128), before.substr(0, 6 * 128));
    EXPECT_EQ(after.substr(7 * 128), before.substr(7 * 128));
    EXPECT_EQ(record<NameEntry>("DATA/KDATA7.KEL", 7, 128).Name, "Fenwick Stormholt");
    EXPECT_EQ(kelReadGuildLog().size(), 13u);

    // Every post filled: only the stamp is written.
    kelCreateGMFile(-1);
    EXPECT_EQ(readFile("DATA/KDATA7.KEL"), after);
    EXPECT_EQ(kelReadGuildLog().size(), 13u);
}

TEST_F(WorldCreation, GuildSpellsComeFromTheSpellTableAndStopPastSixteenGuilds) {
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    ASSERT_TRUE(kelReadDataFile("KDATA2.KEL"));
    kelCreateGuildSpellFile();
    EXPECT_EQ(size("DATA/KDATA22.KEL"), 9 + 4 * 5 * 12);
    // The length is given because the text contains zero bytes. The literal is split so that the
    // digit 0 of the stamp is not read as part of the escape before it.
    EXPECT_EQ(readFile("DATA/KDATA22.KEL").substr(0, 9), std::string("\x05\x00"
                                                                     "0.97b"
                                                                     "\x05\x00",
                                                                     9));
    // Pairs of level and cost, 2 bytes each, run guild by guild within a spell: 9 + 4 * 27 = 117
    // holds level 6, and the cost 23 follows at 119.
    EXPECT_EQ(at<Integer>("DATA/KDATA22.KEL", 9 + 4 * (12 * 2 + 3)), 2 + 3 + 1);    // spell 2, guild 3: level
    EXPECT_EQ(at<Integer>("DATA/KDATA22.KEL", 11 + 4 * (12 * 2 + 3)), 10 * 2 + 3);  // and cost
    ASSERT_TRUE(kelReadDataFile("KDATA22.KEL"));

    // The guild file has to be written again and reloaded for the new number to count. The spell
    // table stays as loaded, and the spell file on disk is still the one for twelve guilds.
    numGuilds = 17;
    installFixedFiles();
    ASSERT_TRUE(kelReadDataFile("KDATA1.KEL"));
    const std::string before = readFile("DATA/KDATA22.KEL");
    kelCreateGuildSpellFile();
    EXPECT_TRUE(dialogs->shown.empty());
    EXPECT_EQ(readFile("DATA/KDATA22.KEL"), before);  // it stopped before writing anything
    EXPECT_FALSE(exists("DATA/KDATA22.KEL.tmp"));
}

// Each creator's own box when it fails: its words, title and icon, and whether the start ends.
TEST_F(WorldCreation, ACreatorThatFailsShowsItsOwnBox) {
    // One creator, a way to make it fail, and the box it must show; ends tells whether it also
    // stops the program.
    struct Case {
        const char* what;
        std::function<void()> fail;
        void (*create)();
        bool ends;
        std::string prompt;
        std::string title;
        int icon;
    };
    auto noMaze = [this] { vb::Kill(path("DATA/KDATA11.KEL")); };
    const Case cases[] = {
        {"automap", noMaze, kelCreateAutoMapFile, true, "Error 'File not found' occurred creating AutoMap File!",
         "Error!", vb::vbExclamation},
        {"room file", noMaze, kelCreateMazeRefFile, true,
         "Error 'File not found' Creating Maze Files.  Is Keldar II Correctly Installed?\rAborting.", "Error!",
         vb::vbExclamation},
        // No blank between the word and the quote in this one.
        {"mirror", noMaze, kelCreateMazeMirrorFile, false,
         "Error'File not found' occurred in MAINMOD:kelCreateMazeMirrorFile!", "Error!", vb::vbExclamation},
        {"placed items", noMaze, kelCreateMazeItemIndexFile, false,
         "Error 'File not found' occurred in MAINMOD:kelCreateMazeItemIndexFile!", vb::App::Title(), 0},
        {"library", [] { giNumMonsters = 3; }, kelCreateLibraryFile, true,
         "Error 'Subscript out of range' Creating Library File.  Is Keldar correctly installed?\rAborting.", "Error!",
         vb::vbExclamation},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Runs for every case because the one before may have deleted the maze. The failure is set
        // up last, after the tables are emptied: a count of 3 monsters over an erased table is
        // what raises the subscript error.
        installFixedFiles();
        emptyTables();
        dialogs->clear();
        c.fail();
        bool ended = false;
        try {
            c.create();
        } catch (const vb::ProgramEnd&) { ended = true; }
        // The program's End arrives here as an exception, so the test can go on and look at the
        // box.
        EXPECT_EQ(ended, c.ends);
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].prompt, c.prompt);
        EXPECT_EQ(dialogs->shown[0].title, c.title);
        EXPECT_EQ(dialogs->shown[0].icon(), c.icon);
    }

    // The news creator's box, for a news file it cannot make (a folder stands in its place).
    dialogs->clear();
    vb::MkDir(path("DATA/KDATA24.KEL"));
    kelCreateNewsFile();
    ASSERT_EQ(dialogs->shown.size(), 1u);
    const std::string& prompt = dialogs->shown[0].prompt;
    // Only the start and the end of the prompt are fixed; the error text between them depends on
    // how opening a folder as a file fails.
    EXPECT_EQ(prompt.rfind("Error '", 0), 0u) << prompt;
    const std::string ending = "' occurred in MAINMOD:kelCreateNewsFile!";
    // The min keeps the start of the substring from wrapping below zero when the prompt is shorter
    // than the ending.
    EXPECT_EQ(prompt.substr(prompt.size() - std::min(prompt.size(), ending.size())), ending) << prompt;
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbOKOnly);
    EXPECT_EQ(dialogs->shown[0].title, vb::App::Title());
}

TEST_F(WorldCreation, AnUnreadablePredefinedBountyIsPassedOver) {
    writePredefinedBounties(false, true);
    kelCreateBountyFile();
    ASSERT_EQ(gudtBounties.UBound(), 0);
    EXPECT_EQ(gudtBounties(0).Text, "Bring the lost ring.");
    // The skipped entry uses up no serial: counting starts from 0 in the fixture, and the one
    // bounty kept gets 1.
    EXPECT_EQ(gudtBounties(0).Serial, 1);
    writePredefinedBounties(false, false);
    // The first call left its bounty list on disk; it is removed so that the second call starts
    // without one.
    vb::Kill(path("DATA/KDATA28.KEL"));
    kelCreateBountyFile();
    // With neither entry readable the list still has an element 0, marked empty by Kind -1, and no
    // box appears.
    EXPECT_EQ(gudtBounties(0).Kind, -1);
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
}  // namespace keldar
