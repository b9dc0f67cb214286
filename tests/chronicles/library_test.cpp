// The library file: re-indexing, entries, sightings, and the exclusive hold on the file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "guilds/library_file.h"
#include "startup/globals.h"
#include "tests/chronicles/chronicle_fixture.h"

using namespace keldar;

namespace {

// Drives the library file against small monster and item tables: opening it, carrying entries over
// when the tables change, refusing damage, and recording sightings and kills. A test first lays
// the file down with writeFresh and then opens it, since the entry calls work through the file
// number kept in giLibraryFile. Section 0 holds the monster slots and section 1 the item slots
// that follow them. A table edit reaches the file at an open, so a test that opens it a second
// time calls kelResetLibraryState first.
class Library : public test::ChronicleTest {
protected:
    // A library written for the current tables, every slot never recorded.
    void writeFresh() {
        // The header is four 2-byte integers: monster slots, item slots, then two counts that
        // start at zero. The order matters, because slots are found by position: monsters come
        // first and items start right after the last of them.
        vb::Packer p;
        p.put(giNumMonsters);
        p.put(giNumItems);
        p.put(vb::Integer(0));
        p.put(vb::Integer(0));
        for (int m = 0; m < giNumMonsters; ++m) {
            LibraryEntry e;
            // The identity code ties a slot to its table row when the file is re-indexed, so even
            // a never recorded slot carries it.
            e.Code = gudtMonsters(m).Code;
            p("", e);
        }
        for (int i = 0; i < giNumItems; ++i) {
            LibraryEntry e;
            e.Code = gudtItems(i).Code;
            p("", e);
        }
        writeFile("DATA/KDATA13.KEL", std::string(p.out.begin(), p.out.end()));
    }
    MonsterGroup group(int monster, int count) {
        MonsterGroup g;
        // What the group is and what it is shown as agree here; tests of a misread or delivered
        // group change one of the two afterwards.
        g.MonsterIndex = g.ShownIndex = static_cast<vb::Integer>(monster);
        g.Count = static_cast<vb::Integer>(count);
        return g;
    }
    LibraryEntry monster(int m) {
        LibraryEntry e;
        // A failed read marks the test as failed but does not stop it, so the caller then compares
        // a default entry.
        EXPECT_TRUE(kelGetLibraryEntry(static_cast<vb::Integer>(m), 0, e));
        return e;
    }
    // A fresh open library in which monster m is known at that level with that many kills.
    LibraryEntry knownMonster(int m, vb::Integer knowledge, vb::Integer kills) {
        writeFresh();
        EXPECT_TRUE(kelOpenLibraryFile());
        LibraryEntry e = monster(m);
        e.Knowledge = knowledge;
        e.Kills = kills;
        kelWriteLibraryEntry(static_cast<vb::Integer>(m), 0, e);
        // Returned as it was written, so that a test can later compare the whole slot with it.
        return e;
    }
};

TEST_F(Library, SlotsLieAtTheirBytes) {
    writeFresh();
    ASSERT_TRUE(kelOpenLibraryFile());
    // Four monsters and three items: 8 + 58 x 7 = 414 bytes.
    EXPECT_EQ(vb::LOF(giLibraryFile), 8 + 58 * (4 + 3));
    LibraryEntry item;
    // 201 is 0xC9, and integers are stored low byte first, so the slot begins C9 00 for the code
    // and 03 00 for the knowledge.
    item.Code = 201;
    item.Knowledge = 3;
    kelWriteLibraryEntry(1, 1, item);
    std::string file = readFile("DATA/KDATA13.KEL");
    // Item 1 starts at byte 9 + 58 x (4 + 1).
    EXPECT_EQ(file.substr(8 + 58 * 5, 4), std::string("\xC9\x00\x03\x00", 4));
    kelWriteLibraryEntry(0, 2, item);  // an unknown section does nothing
    EXPECT_EQ(readFile("DATA/KDATA13.KEL"), file);
}

TEST_F(Library, AChangedTableReIndexesByIdentityCode) {
    writeFresh();
    ASSERT_TRUE(kelOpenLibraryFile());
    // Two entries are filled in: monster 2, whose code 102 stays in the table, and monster 0,
    // whose code 100 does not. One has to move and the other has to vanish.
    LibraryEntry e = monster(2);
    e.Knowledge = 4;
    e.FirstRecorder = "Ann";
    kelWriteLibraryEntry(2, 0, e);
    LibraryEntry gone = monster(0);
    gone.Knowledge = 2;
    kelWriteLibraryEntry(0, 0, gone);
    kelWriteLibraryEntryCount(0, 2);
    // Forgets the open library, so that the next open starts over and compares the file with the
    // edited tables.
    kelResetLibraryState();

    // Monster 100 leaves the table, 102 moves to index 4, a new monster 104 comes in.
    setMonsters(5);
    gudtMonsters(0).Code = 150;
    gudtMonsters(4).Code = 102;
    gudtMonsters(2).Code = 104;
    ASSERT_TRUE(kelOpenLibraryFile());
    EXPECT_EQ(vb::LOF(giLibraryFile), 8 + 58 * (5 + 3));
    // Found by code, not by position: what was written to slot 2 now answers at index 4, while
    // index 2 belongs to the newcomer and reads as never recorded.
    EXPECT_EQ(monster(4).Knowledge, 4);
    EXPECT_EQ(monster(4).FirstRecorder.trimmed(), "Ann");
    EXPECT_EQ(monster(2).Knowledge, -1);
    EXPECT_EQ(monster(0).Knowledge, -1);       // the entry of 100 is gone
    EXPECT_EQ(kelGetLibraryEntryCount(0), 2);  // recorded counts carry over
    // The temporary copy must not outlive a successful re-index.
    EXPECT_FALSE(exists("DATA/KDATA13.KEL.tmp"));
}

// Slot counts the file cannot hold are damage: the re-index refuses them with its message naming
// the file, leaves the file as it is and the library closed, so nothing is written over it.
TEST_F(Library, ADamagedSlotCountIsRefusedAndTheFileLeftAsItIs) {
    writeFresh();
    const std::string fresh = readFile("DATA/KDATA13.KEL");
    setMonsters(5);  // a changed table asks for a re-index
    struct Case {
        const char* what;
        // Offset 0 is the monster count and offset 2 the item count, low byte first, so FF 7F
        // reads 32767 and FF FF reads -1. Six monster and three item slots would need 8 + 58 x 9 =
        // 530 bytes, more than the 414 present.
        std::size_t offset;
        std::string bytes;
        const char* counts;
    } cases[] = {
        {"32767 monster slots", 0, "\xFF\x7F", "32767 monster and 3 item slots"},
        {"-1 monster and item slots", 0, "\xFF\xFF\xFF\xFF", "-1 monster and -1 item slots"},
        {"-1 item slots", 2, "\xFF\xFF", "4 monster and -1 item slots"},
        {"more slots than bytes", 0, "\x06\x00", "6 monster and 3 item slots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a closed library and an empty list of boxes, or the open would not look
        // at the new file and the count of one box below would include earlier cases.
        kelResetLibraryState();
        dialogs->clear();
        std::string damaged = fresh;
        damaged.replace(c.offset, c.bytes.size(), c.bytes);
        writeFile("DATA/KDATA13.KEL", damaged);
        kelOpenLibraryFile();
        ASSERT_EQ(dialogs->shown.size(), 1u);
        EXPECT_EQ(dialogs->shown[0].prompt, "Error 'Invalid file format (" + kelDataPath("KDATA13.KEL") + " holds " +
                                                c.counts + " in " + std::to_string(fresh.size()) +
                                                " bytes)' occurred in MAINMOD:kelUpdateLibraryFile!");
        EXPECT_EQ(giLibraryFile, 0);
        LibraryEntry e;
        EXPECT_FALSE(kelGetLibraryEntry(0, 0, e));
        // With the library closed this write has to be dropped; the byte comparison after it would
        // show even one changed slot.
        kelWriteLibraryEntry(0, 0, e);
        EXPECT_EQ(readFile("DATA/KDATA13.KEL"), damaged);
    }
}

TEST_F(Library, SightingsRecordFirstSeerKnowledgeAndCount) {
    writeFresh();
    ASSERT_TRUE(kelOpenLibraryFile());
    gudtCharacters(0).DungeonLevel = 2;
    gudtCharacters(0).X = 17;
    gudtCharacters(0).Y = 19;
    MonsterGroup g = group(1, 3);
    g.IdLevel = 2;
    monRecordSighting(g, 0, -1, 0, 0);  // given level 2: knowledge 2
    EXPECT_EQ(monster(1).Knowledge, 2);
    EXPECT_EQ(monster(1).FirstRecorder.trimmed(), "Ann");
    EXPECT_EQ(kelGetLibraryEntryCount(0), 1);
    addMember("Bob");
    // The group's own level is now 0, yet knowledge rises to 4. The first recorder stays Ann, and
    // the count of recorded monsters stays 1 because this monster was already in it.
    g.IdLevel = 0;
    monRecordSighting(g, 0, -1, 0, 1);
    EXPECT_EQ(monster(1).Knowledge, 4);
    EXPECT_EQ(monster(1).FirstRecorder.trimmed(), "Ann");
    EXPECT_EQ(kelGetLibraryEntryCount(0), 1);
    g.IdLevel = 3;
    monRecordSighting(g, 0, -1, 0, 1);
    EXPECT_EQ(monster(1).Knowledge, 4);  // never goes down

    MonsterGroup seen = group(2, 3);
    // Adds the group's three monsters to Count, takes the place from Ann's X, Y and level, and
    // marks the group as sighted. That mark is what stops the next call from adding the three
    // again.
    monRecordSighting(seen, 0, -1, -1, 0);
    LibraryEntry e = monster(2);
    EXPECT_EQ(e.Count, vb::Currency(3));
    EXPECT_EQ(e.Place.trimmed(), "17,19,2");
    EXPECT_EQ(seen.Sighted, 1);
    monRecordSighting(seen, -1, -1, -1, 0);  // counted once; the kill still counts
    EXPECT_EQ(monster(2).Count, vb::Currency(3));
    EXPECT_EQ(monster(2).Kills, 1);
    EXPECT_EQ(monster(2).Code, 102);
}

TEST_F(Library, AnonymousInvisibleAndLostSightings) {
    writeFresh();
    ASSERT_TRUE(kelOpenLibraryFile());
    MonsterGroup delivered = group(3, 1);
    // A negative index names monster 3 here; the call turns it positive in the group itself and
    // records neither a seer nor a place.
    delivered.MonsterIndex = -3;
    monRecordSighting(delivered, 0, -1, -1, 0);
    EXPECT_EQ(delivered.MonsterIndex, 3);
    EXPECT_EQ(monster(3).Place.trimmed(), "?");
    EXPECT_TRUE(monster(3).FirstRecorder.isBlank());

    gudtMonsters(1).Protections(1) = 1;  // invisible
    gudtCharacters(0).DungeonLevel = 1;
    MonsterGroup unseen = group(1, 2);
    monRecordSighting(unseen, 0, 0, -1, 0);
    EXPECT_EQ(monster(1).Knowledge, -1);
    gudtCharacters(0).Conditions(5) = 1;  // See Invisible
    gudtCharacters(0).LostFlags(1) = 1;   // lost in position: the place keeps its old value
    // The same group is offered again, so the refused sighting above must have left it recordable.
    // Only the character's See Invisible condition makes the difference.
    monRecordSighting(unseen, 0, 0, -1, 0);
    EXPECT_NE(monster(1).Knowledge, -1);
    EXPECT_TRUE(monster(1).Place.isBlank());
    EXPECT_EQ(monster(1).Date, vb::DayNumber(vb::Today()));

    // A monster 0 taken for monster 2: its own entry must stay unrecorded, or the library would
    // give away what it really was.
    MonsterGroup misread = group(0, 1);
    misread.ShownIndex = 2;
    monRecordSighting(misread, -1, 0, -1, 0);
    EXPECT_EQ(monster(0).Knowledge, -1);
}

TEST_F(Library, AFailedReadSwitchesReadingOffAndNothingIsWrittenBack) {
    knownMonster(3, 4, 7);
    // A slot past the end of the file fails the read.
    LibraryEntry e;
    // Slot 50 would start 8 + 58 x 50 = 2908 bytes in, far beyond the 414 of this file.
    EXPECT_FALSE(kelGetLibraryEntry(50, 0, e));
    EXPECT_NE(
        readFile("KERROR.TXT").find("occurred in (KELDAR2)HALL:kelGetLibraryEntry!  Prodecure has been deactivated..."),
        std::string::npos);
    // One failure turns reading off for good slots too, until the library state is reset.
    EXPECT_FALSE(kelGetLibraryEntry(3, 0, e));
    MonsterGroup g = group(3, 2);
    // Recording reads the entry, changes it and writes it back. After a failed read it must stop,
    // or a blank entry would replace the 7 kills and knowledge 4.
    monRecordSighting(g, -1, -1, -1, 0);
    kelResetLibraryState();
    ASSERT_TRUE(kelOpenLibraryFile());
    EXPECT_EQ(monster(3).Kills, 7);
    EXPECT_EQ(monster(3).Knowledge, 4);
}

TEST_F(Library, AKillCountPastItsLimitRaisesAndNothingIsWritten) {
    const LibraryEntry full = knownMonster(2, 1, 32767);
    MonsterGroup g = group(2, 1);
    g.IdLevel = 0;
    try {
        // The kill would take 32767 to 32768, which an Integer cannot hold. The error has to come
        // before the write, so the slot still equals the entry returned by knownMonster.
        monRecordSighting(g, -1, -1, 0, 0);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) { EXPECT_EQ(e.Number, vb::errOverflow); }
    EXPECT_EQ(monster(2), full);
}

TEST_F(Library, AnotherPlayerHoldingTheFileEndsTheGame) {
    writeFresh();
    ASSERT_TRUE(kelOpenLibraryFile());
    pid_t child = fork();
    if (child == 0) {
        vb::Reset();  // the child is a second copy of the game: none of the parent's files
        giLibraryFile = 0;
        auto shown = std::make_shared<vb::ScriptedBoxes>();
        vb::setDialogDriver(shown);
        // Exit code 1 means the open came back without ending the game, 2 that it ended with the
        // wrong message, and 0 that it ended as expected.
        int code = 1;
        vb::setEndHandler([&] {
            bool ok = shown->shown.size() == 1 && shown->shown[0].title == "Possible Sharing Violation" &&
                      shown->shown[0].prompt.rfind(
                          "A 'Permission denied' error was returned trying to open the Library file.", 0) == 0 &&
                      shown->shown[0].icon() == vb::vbInformation;
            // _exit leaves at once, so the forked copy does not go on to run the remaining tests
            // or the parent's exit handlers.
            _exit(ok ? 0 : 2);
        });
        kelOpenLibraryFile();
        _exit(code);
    }
    int status = 0;
    // The parent still has the file open while it waits, which is what the child runs into.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
