// Garbage and cut-short chronicle files give the readers' failure paths, never a crash.
#include <gtest/gtest.h>

#include "guilds/bounty_list.h"
#include "guilds/guild_log.h"
#include "guilds/hall_of_records.h"
#include "guilds/library_file.h"
#include "guilds/news.h"
#include "guilds/once_only_indexes.h"
#include "startup/chronicle_creators.h"
#include "startup/data_dump.h"
#include "startup/world_files.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Tests the chronicle files from both sides: readers are given random bytes, and files made by the
// writers are given to the start's checks. The first test mostly passes by getting through every
// call, since its one assertion is that the bounty list stays allocated. The second runs the
// writers in a realistic order and then expects kelWorldFileFault to find nothing in the seven
// files.
class DamagedFiles : public test::ChronicleTest {};

TEST_F(DamagedFiles, EveryReaderSurvivesGarbage) {
    const char* files[] = {"KDATA9.KEL",  "KDATA13.KEL", "KDATA14.KEL", "KDATA21.KEL", "KDATA23.KEL",
                           "KDATA24.KEL", "KDATA25.KEL", "KDATA26.KEL", "KDATA27.KEL", "KDATA28.KEL"};
    // A fixed seed gives the same junk on each run, so a failing round, named by the trace, can be
    // repeated.
    vb::SeedRnd(99);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        for (const char* f : files) {
            // Rnd stays below 1, so lengths run from 0 to 299 and an empty file can occur too.
            std::string junk(static_cast<std::size_t>(vb::Rnd() * 300), '\0');
            for (char& c : junk) c = static_cast<char>(static_cast<int>(vb::Rnd() * 256));
            writeFile(std::string("DATA/") + f, junk);
            dumpDataFile(f, junk);  // keldump reads it as far as it goes
        }
        kelResetLibraryState();
        // Forgetting the hall's file number along with the library state makes each round open its
        // new files instead of using what the last round left.
        giHallFile = 0;
        kelOpenLibraryFile();
        LibraryEntry e;
        kelGetLibraryEntry(1, 0, e);
        kelGetLibraryEntry(2, 1, e);
        HallRecord r;
        kelhalReadRecord(5, r);
        kelReadGuildLog();
        kelcharWriteGuildLogEntry(0, "still writes");
        kelReadNewsEntry(1);
        kelGetNumNewsEntries();
        kelReadBountyFile();
        ASSERT_TRUE(gudtBounties.allocated());
        PredefinedBounty p;
        kelReadBountyEntry(0, p);
        kelCheckStoryIndex(1);
        kelCheckItemIndex(1);
        // Closes every file still open, so the next round can write all ten again.
        vb::Reset();
    }
}

// The start's checks never take a chronicle its own writers made for damage: entries appended,
// a log cleaned, bounties added and removed, once-only indexes grown.
TEST_F(DamagedFiles, WhatTheWritersMakePassesTheStartsChecks) {
    for (int i = 0; i < 5; ++i) {
        std::string text = "News number " + std::to_string(i);
        kelAddNewsEntry(text);
        kelcharWriteGuildLogEntry(static_cast<vb::Integer>(i % 3), "entry " + std::to_string(i));
        kelWriteStoryIndex(static_cast<vb::Integer>(10 + i));
        kelWriteBountyIndex(static_cast<vb::Integer>(20 + i));
        kelWriteItemIndex(static_cast<vb::Integer>(30 + i), true);
    }
    // Five entries are below the cleaning limit of 50, so all stay. The entry written next shows
    // that a cleaned log can still be appended to.
    kelCleanGuildLog(false, "Ann");
    kelcharWriteGuildLogEntry(1, "after the cleaning");
    kelCreateBountyFile();
    kelReadBountyFile();
    Bounty b;
    b.Kind = 1;
    kelAddBountyEntry(b);
    kelAddBountyEntry(b);
    // Two bounties were added and one is taken away, so the file is written with one left.
    kelRemoveBountyEntry(0);
    kelWriteBountyFile();
    // Six bytes are the serial and the count alone; anything longer proves that a bounty was
    // stored and the check below has a record to look at.
    ASSERT_GT(readFile("DATA/KDATA28.KEL").size(), 6u);
    for (const char* f :
         {"KDATA9.KEL", "KDATA23.KEL", "KDATA24.KEL", "KDATA25.KEL", "KDATA26.KEL", "KDATA27.KEL", "KDATA28.KEL"}) {
        SCOPED_TRACE(f);
        ASSERT_TRUE(exists(std::string("DATA/") + f));
        EXPECT_EQ(kelWorldFileFault(f, readFile(std::string("DATA/") + f)), "");
    }
}

}  // namespace
