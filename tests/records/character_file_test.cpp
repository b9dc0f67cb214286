// The character file: finding, loading, saving and unloading characters, holes left by deleted
// characters, the roster, and the password check.
#include <gtest/gtest.h>

#include <map>

#include "characters/game_state.h"
#include "characters/guild_costs.h"
#include "combat/combat_state.h"
#include "platform/vb/vb.h"
#include "startup/character_file.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/password_hash.h"
#include "tests/records/sample_tables.h"
#include "tests/support/rules/folder_test.h"

namespace keldar {
namespace {

using test::sampleCharacter;

// Fixture that puts a character file on disk, runs the loader's functions against it, and compares
// the global tables with what the file then holds. Record 1 is the version stamp, record 2 the
// count, and characters start at record 3, so a character's RecordNo is its position in the file.
// The helpers that read the file back go round the loader, so a test can tell a change made only
// in memory from one that was saved.
class CharacterFile : public test::FolderTest {
protected:
    // A character file holding the given records (by record number) and count.
    void makeFile(vb::Integer count, const std::map<long, Character>& records,
                  const std::string& stamp = kelVersionStamp) {
        // Opening in Random mode keeps what a file already holds, so without this step records of
        // an earlier file would survive behind the new ones.
        if (exists("DATA/KDATA4.KEL")) vb::Kill(path("DATA/KDATA4.KEL"));
        int f = vb::FreeFile();
        vb::Open(path("DATA/KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength);
        vb::Put(f, 1, stamp);
        vb::Put(f, 2, count);
        // The count is written as given and is not derived from these records, so a test can make
        // the two disagree. Record numbers left out of the map are not written here.
        for (const auto& [r, c] : records) vb::Put(f, r, c);
        vb::Close(f);
    }
    Character stored(long record) {
        Character c;
        int f = vb::FreeFile();
        vb::Open(path("DATA/KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength);
        vb::Get(f, record, c);
        vb::Close(f);
        return c;
    }
    vb::Integer storedCount() {
        vb::Integer n = 0;
        int f = vb::FreeFile();
        vb::Open(path("DATA/KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength);
        vb::Get(f, 2, n);
        vb::Close(f);
        return n;
    }
    // A default character has a blank name, and that is how a deleted record looks on disk.
    static Character blank() { return Character{}; }
    // Saves a new character (RecordNo 0) through slot 0 and returns its record.
    vb::Integer saveNew(const std::string& name, int seed = 0) {
        // The array is rebuilt with one slot, so nothing of the character saved before is carried
        // into this one.
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0) = sampleCharacter(name, seed);
        // RecordNo 0 marks a character that has no record yet. The save picks one and writes its
        // number back into the slot, which is where the return value comes from.
        gudtCharacters(0).RecordNo = 0;
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(kelcharSave(0));
        return gudtCharacters(0).RecordNo;
    }
    // Gives each entry as name@record in roster order, for example "Corwin@5", so one comparison
    // checks names, record numbers and order together.
    std::vector<std::string> rosterNames() {
        std::vector<std::string> out;
        for (const auto& e : gudtCharRoster) out.push_back(e.Name + "@" + std::to_string(e.RecordNo));
        return out;
    }
};

TEST_F(CharacterFile, AnEmptyFileHoldsNobodyAndTheFirstSaveTakesRecordThree) {
    makeFile(0, {});
    EXPECT_FALSE(kelcharExists("Anyone"));
    // A load returns 0 when the name is not found, -1 when it succeeds and -2 when the password is
    // wrong.
    EXPECT_EQ(kelcharLoad("Anyone", "", 0, true), 0);
    kelmazGetChars();
    // An empty roster still holds one entry. Its RecordNo of 0 tells it from a real character,
    // whose record is 3 or higher.
    ASSERT_EQ(gudtCharRoster.size(), 1u);
    EXPECT_EQ(gudtCharRoster(0).RecordNo, 0);

    vb::Kill(path("DATA/KDATA4.KEL"));
    writeFile("DATA/KDATA4.KEL", "");  // no records at all
    EXPECT_FALSE(kelcharExists("Anyone"));
    // With no stamp and no count to read, the save has to write records 1 and 2 itself as well as
    // the character.
    EXPECT_EQ(saveNew("Aldric"), 3);
    EXPECT_EQ(storedCount(), 1);
    // A stored string has its length in front as two bytes, low byte first, so the file begins 05
    // 00 and then the five characters. The explicit length 2 keeps the zero byte, which would
    // otherwise end the literal.
    EXPECT_EQ(readFile("DATA/KDATA4.KEL").substr(0, 7), std::string("\x05\x00", 2) + "0.97b");
    EXPECT_EQ(stored(3).Name.trimmed(), "Aldric");
    EXPECT_EQ(giNumCharRecords, 1);
}

TEST_F(CharacterFile, DeletedCharacterLeavesAHoleThatTheNextNewCharacterTakes) {
    makeFile(0, {});
    EXPECT_EQ(saveNew("Aldric", 0), 3);
    EXPECT_EQ(saveNew("Brenna", 1), 4);
    EXPECT_EQ(saveNew("Corwin", 2), 5);
    // Delete the second: its record blanked, the count lowered.
    int f = vb::FreeFile();
    vb::Open(path("DATA/KDATA4.KEL"), vb::Mode::Random, f, kCharRecordLength);
    vb::Put(f, 4, blank());
    // The count is now 2 while Corwin still sits in record 5. A scan that looked at just two
    // records from record 3 would stop at the hole and miss him, so the count must be taken as a
    // number of characters and not as the last position.
    vb::Put(f, 2, vb::Integer(2));
    vb::Close(f);

    EXPECT_TRUE(kelcharExists("Corwin"));
    EXPECT_EQ(kelcharLoad("Corwin", "", 0, true), -1);
    EXPECT_EQ(gudtCharacters(0).RecordNo, 5);
    kelmazGetChars();
    EXPECT_EQ(rosterNames(), (std::vector<std::string>{"Aldric@3", "Corwin@5"}));
    // The new character fills record 4 instead of lengthening the file, and the count rises from 2
    // to 3.
    EXPECT_EQ(saveNew("Dara", 3), 4);
    EXPECT_EQ(storedCount(), 3);
    kelmazGetChars();
    // The roster follows record order and not the order of saving, so Dara, saved last, is listed
    // second.
    EXPECT_EQ(rosterNames(), (std::vector<std::string>{"Aldric@3", "Dara@4", "Corwin@5"}));
}

TEST_F(CharacterFile, NamesAreFoundIgnoringCaseButNotTrailingBlanks) {
    makeFile(1, {{3, sampleCharacter("Aldric", 0)}});
    EXPECT_TRUE(kelcharExists("Aldric"));
    EXPECT_TRUE(kelcharExists("ALDRIC"));
    EXPECT_TRUE(kelcharExists("aldric"));
    EXPECT_FALSE(kelcharExists("Aldric "));
    EXPECT_FALSE(kelcharExists("Aldri"));
    EXPECT_EQ(kelcharLoad("aLDRIC", "", 0, true), -1);
}

// A new character saved under a name that is stored already writes over that record, by the same
// rule kelcharExists finds names with (letter case ignored, holes skipped), and takes its record.
TEST_F(CharacterFile, SavingANameThatIsStoredWritesOverItsRecord) {
    // The hole at record 3 comes before the stored Brenna at record 5. A save that took the first
    // free record without searching the whole file for the name would store her twice.
    makeFile(2, {{3, blank()}, {4, sampleCharacter("Aldric", 0)}, {5, sampleCharacter("Brenna", 1)}});
    gudtCharacters(0) = sampleCharacter("BRENNA", 7);
    gudtCharacters(0).RecordNo = 0;
    ASSERT_TRUE(kelcharSave(0));
    EXPECT_EQ(gudtCharacters(0).RecordNo, 5);
    // Writing over a stored character adds nobody, so the count must stay as it was.
    EXPECT_EQ(storedCount(), 2);
    EXPECT_EQ(stored(5).Name.trimmed(), "BRENNA");
    EXPECT_TRUE(stored(3).Name.isBlank());
}

TEST_F(CharacterFile, ACountLargerThanTheFileEndsEveryScanAtTheFilesEnd) {
    // The count claims 30000 characters while the file ends after record 5, so the scans need the
    // file's length as a second bound.
    makeFile(30000, {{3, sampleCharacter("Aldric", 0)}, {4, blank()}, {5, sampleCharacter("Brenna", 1)}});
    EXPECT_TRUE(kelcharExists("Brenna"));
    EXPECT_FALSE(kelcharExists("Nobody"));
    EXPECT_EQ(kelcharLoad("Nobody", "", 0, true), 0);
    kelmazGetChars();
    EXPECT_EQ(rosterNames(), (std::vector<std::string>{"Aldric@3", "Brenna@5"}));
    EXPECT_EQ(saveNew("Corwin"), 4);  // the hole
    EXPECT_EQ(saveNew("Dara"), 6);    // after the last record
}

TEST_F(CharacterFile, SaveAndLoadKeepEveryFieldAndIgnoreTheBytesAfterTheRecord) {
    makeFile(0, {});
    Character c = sampleCharacter("Aldric", 2);
    c.Password = kelHashPassword("swordfish", "ab");
    gudtCharacters(0) = c;
    gudtCharacters(0).RecordNo = 0;
    ASSERT_TRUE(kelcharSave(0));
    // Noise in the 13 bytes after the packed record.
    std::string bytes = readFile("DATA/KDATA4.KEL");
    // Three whole records: stamp, count and one character. The last one is filled up to the full
    // record length although the packed data is shorter.
    ASSERT_EQ(bytes.size(), 3u * kCharRecordLength);
    // Record 3 starts after two record lengths, and its packed data takes the first 2887 bytes, so
    // the loop touches padding and no field.
    for (std::size_t i = 2 * kCharRecordLength + 2887; i < bytes.size(); ++i) bytes[i] = '\x5A';
    writeFile("DATA/KDATA4.KEL", bytes);

    // Clearing the slot makes sure the comparison below sees what came from the file and not the
    // copy left by the save.
    gudtCharacters.ReDim(0, 0);
    ASSERT_EQ(kelcharLoad("Aldric", "swordfish", 0, false), -1);
    Character back = gudtCharacters(0);
    EXPECT_EQ(back.RecordNo, 3);
    // RecordNo and PinExperience are set at loading, so each is checked by itself and then put
    // back to the original value. The single comparison that follows can then cover all the other
    // fields.
    back.RecordNo = c.RecordNo;
    EXPECT_EQ(back.PinExperience, kelcharGetPinExp(0));  // recomputed from the guild tables at loading
    back.PinExperience = c.PinExperience;
    EXPECT_EQ(back, c);
    EXPECT_EQ(back.Experience, vb::Currency::fromRaw(123456789));
    EXPECT_EQ(back.WindowPos(20).WindowState, 2);
}

TEST_F(CharacterFile, AWrongPasswordReturnsMinusTwoAndLeavesTheFileAsItWas) {
    Character c = sampleCharacter("Aldric", 0);
    c.Password = kelHashPassword("Secret", "x1");
    c.RecordNo = 3;
    makeFile(1, {{3, c}});
    const std::string before = readFile("DATA/KDATA4.KEL");
    kelcharSave(0);  // slot 0 is blank: nothing written
    EXPECT_EQ(test::firstDifference(readFile("DATA/KDATA4.KEL"), before), "");

    // The wrong answers differ from "Secret" in letter case, by being empty, by a trailing blank
    // and by an extra character, so the check must be exact, unlike the search for names.
    for (const char* wrong : {"secret", "", "Secret ", "Secret!"}) {
        SCOPED_TRACE(wrong);
        EXPECT_EQ(kelcharLoad("Aldric", wrong, 0, false), -2);
        ASSERT_EQ(gudtCharacters.UBound(), 0);
        EXPECT_TRUE(gudtCharacters(0).Name.isBlank());
        // A failed load leaves one blank slot with RecordNo -1. That is different from 0, which
        // marks a new character waiting for its first record.
        EXPECT_EQ(gudtCharacters(0).RecordNo, -1);
        EXPECT_EQ(test::firstDifference(readFile("DATA/KDATA4.KEL"), before), "");
    }
    EXPECT_EQ(kelcharLoad("Aldric", "Secret", 0, false), -1);
    EXPECT_EQ(kelcharLoad("Aldric", "anything", 0, true), -1);  // the check skipped
}

TEST_F(CharacterFile, ABlankPasswordMatchesOnlyAnEmptyAnswer) {
    makeFile(1, {{3, sampleCharacter("Aldric", 0)}});
    // A character without a password is not open to every answer: any text counts as wrong unless
    // the caller skips the check.
    EXPECT_EQ(kelcharLoad("Aldric", "x", 0, false), -2);
    EXPECT_EQ(kelcharLoad("Aldric", "", 0, false), -1);
}

// A password an older file kept as typed still opens the character and is stored hashed from then on.
TEST_F(CharacterFile, APasswordKeptAsTypedIsComparedAndThenHashed) {
    Character c = sampleCharacter("Aldric", 0);
    c.Password = "open sesam";
    makeFile(1, {{3, c}});
    // The beginning of the stored text is not enough, so the comparison covers its whole length.
    EXPECT_EQ(kelcharLoad("Aldric", "open", 0, false), -2);
    ASSERT_EQ(kelcharLoad("Aldric", "open sesam", 0, false), -1);
    // Loading replaces the typed text with its hash in memory only. The file changes at the save
    // below, and the search through its raw bytes shows that the text is gone from it.
    EXPECT_TRUE(kelIsHashedPassword(gudtCharacters(0).Password));
    ASSERT_TRUE(kelcharSave(0));
    EXPECT_EQ(readFile("DATA/KDATA4.KEL").find("open sesam"), std::string::npos);
    gudtCharacters.ReDim(0, 0);
    EXPECT_EQ(kelcharLoad("Aldric", "open sesam", 0, false), -1);
}

TEST_F(CharacterFile, LoadingResetsTheCarriedRosterLinkAndSizesThePerSlotArrays) {
    Character a = sampleCharacter("Aldric", 0);
    a.Carrying = 6;
    Character b = sampleCharacter("Brenna", 1);
    b.Carrying = 2;  // its own companion's body: kept
    makeFile(2, {{3, a}, {4, b}});
    giNumGuilds = 2;
    // The guild table must be there before loading, because PinExperience is worked out from it.
    // Brenna belongs to guild 1, so that entry gets the factor.
    gudtGuilds.ReDim(0, 2);
    gudtGuilds(1).ExperienceFactor = 1;
    giNumRaces = 2;
    gudtRaces.ReDim(0, 2);
    ASSERT_EQ(kelcharLoad("Aldric", "", 0, true), -1);
    ASSERT_EQ(kelcharLoad("Brenna", "", 1, true), -1);
    EXPECT_EQ(gudtCharacters.UBound(), 1);
    // The link 6 is reset to -1 while Brenna's 2 is kept, so the reset depends on the value and
    // must not be applied to every character.
    EXPECT_EQ(gudtCharacters(0).Carrying, -1);
    EXPECT_EQ(gudtCharacters(1).Carrying, 2);
    // The result is one point below the next level's need: 84 - 1 = 83.
    EXPECT_EQ(gudtCharacters(1).PinExperience, 83);  // at level 2, level 3 needs 84
    // The arrays kept per slot must grow with gudtCharacters, or an index valid for the party
    // would be out of range in them.
    EXPECT_EQ(gsngSessionStart.UBound(), 1);
    EXPECT_EQ(giChestCountdown.UBound(), 1);
    EXPECT_EQ(giNumCharRecords, 2);
}

TEST_F(CharacterFile, UnloadingMovesTheLaterMembersDown) {
    makeFile(3,
             {{3, sampleCharacter("Aldric", 0)}, {4, sampleCharacter("Brenna", 1)}, {5, sampleCharacter("Corwin", 2)}});
    ASSERT_EQ(kelcharLoad("Aldric", "", 0, true), -1);
    ASSERT_EQ(kelcharLoad("Brenna", "", 1, true), -1);
    ASSERT_EQ(kelcharLoad("Corwin", "", 2, true), -1);
    giChestCountdown(2) = 7;
    gsngSessionStart(2) = 99.5f;
    // Gold is changed in memory only, so finding 42 in record 4 later proves that unloading saved
    // the character.
    gudtCharacters(1).Gold = vb::Currency(42);
    // Slot 2 no longer exists once the party shrinks to slots 0 and 1, so both indexes have to be
    // changed by the unload.
    giActiveChar = 2;
    giLoopChar = 2;
    kelcharUnload(1);
    ASSERT_EQ(gudtCharacters.UBound(), 1);
    EXPECT_EQ(gudtCharacters(1).Name.trimmed(), "Corwin");
    EXPECT_EQ(giChestCountdown(1), 7);
    EXPECT_EQ(gsngSessionStart(1), 99.5f);
    EXPECT_EQ(giActiveChar, 0);  // no party window: back to the leader
    EXPECT_EQ(giLoopChar, 0);
    EXPECT_EQ(stored(4).Gold, vb::Currency(42));  // saved on the way out

    kelcharUnload(1);
    kelcharUnload(0);
    // The array does not shrink below one slot. The last unload blanks slot 0 instead of removing
    // it.
    ASSERT_EQ(gudtCharacters.UBound(), 0);
    EXPECT_TRUE(gudtCharacters(0).Name.isBlank());
    EXPECT_EQ(gudtCharacters(0).RecordNo, -1);
    kelcharUnload(0);  // a blank slot is not saved
    // Unloading takes characters out of memory and not out of the file, so the count is still 3.
    EXPECT_EQ(storedCount(), 3);
}

TEST_F(CharacterFile, AFailedSaveKeepsTheCharacterLoadedAndIsReported) {
    // The stamp "1.00" differs from the current version, which makes the save refuse. If the
    // unload went on regardless, the only up-to-date copy of the character would be lost.
    makeFile(1, {{3, sampleCharacter("Aldric", 0)}}, "1.00");
    gudtCharacters(0) = sampleCharacter("Aldric", 0);
    gudtCharacters(0).RecordNo = 3;
    kelcharUnload(0);
    EXPECT_EQ(gudtCharacters(0).Name.trimmed(), "Aldric");
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt, "Old Char file!");
    EXPECT_EQ(dialogs->shown[0].title, "ERROR!");
    EXPECT_NE(readFile("KERROR.TXT").find("Error Saving Character in MAINMOD:kelcharUnload!"), std::string::npos);
}

TEST_F(CharacterFile, AnotherVersionIsRefusedWithItsMessages) {
    makeFile(1, {{3, sampleCharacter("Aldric", 0)}}, "2.01");
    EXPECT_FALSE(kelcharExists("Aldric"));
    EXPECT_EQ(kelcharLoad("Aldric", "", 0, true), 0);
    gudtCharacters(0) = sampleCharacter("Brenna", 0);
    EXPECT_FALSE(kelcharSave(0));
    // One dialog for each refused call, in the order exists, load, save. The first has its own
    // text and title.
    ASSERT_EQ(dialogs->shown.size(), 3u);
    EXPECT_EQ(dialogs->shown[0].prompt,
              "The character file is stamped with Version '2.01'.  You will need to convert it before continuing.");
    EXPECT_EQ(dialogs->shown[0].title, "Different Version");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbInformation);
    EXPECT_EQ(dialogs->shown[1].prompt, "Old Char file!");
    EXPECT_EQ(dialogs->shown[2].prompt, "Old Char file!");
    EXPECT_EQ(dialogs->shown[2].icon(), vb::vbInformation);
    kelmazGetChars();  // the roster does not look at the version
    EXPECT_EQ(rosterNames(), (std::vector<std::string>{"Aldric@3"}));
}

TEST_F(CharacterFile, RosterTakesItsFieldsFromTheStoredCharacters) {
    Character dead = sampleCharacter("Brenna", 1);
    dead.Hits = 0;
    // DeadStatus copies Status only when Hits is 0: this character gives 3, while the one below
    // with status 5 and hits left gives 0.
    dead.Status = 3;
    dead.RaiseChance = 40;
    Character hurt = sampleCharacter("Corwin", 2);
    hurt.Status = 5;  // a status with hits left does not count as dead
    makeFile(3, {{3, sampleCharacter("Aldric", 0)}, {4, dead}, {5, hurt}});
    kelmazGetChars();
    ASSERT_EQ(gudtCharRoster.UBound(), 2);
    const CharRosterEntry& b = gudtCharRoster(1);
    EXPECT_EQ(b.Name, "Brenna");
    EXPECT_EQ(b.RecordNo, 4);
    EXPECT_EQ(b.DeadStatus, 3);
    EXPECT_EQ(b.RaiseChance, 40);
    EXPECT_EQ(b.Guild, 1);
    EXPECT_EQ(b.GuildLevel, 2);
    EXPECT_EQ(b.DungeonLevel, 1);
    EXPECT_EQ(b.Area, -1);
    EXPECT_EQ(b.Hits, 0);
    EXPECT_EQ(gudtCharRoster(2).DeadStatus, 0);
}

// Damaged character files: no crash, no hang, and the failure values the loader promises.
TEST_F(CharacterFile, DamagedFilesFailQuietly) {
    // A record that fails its checks hides only itself: the roster reads on past it, and it cannot
    // be loaded, though its name stays taken.
    Character badGuild = sampleCharacter("Brenna", 1);
    badGuild.Guild = 99;
    makeFile(3, {{3, sampleCharacter("Aldric", 0)}, {4, badGuild}, {5, sampleCharacter("Corwin", 2)}});
    kelmazGetChars();
    EXPECT_EQ(rosterNames(), (std::vector<std::string>{"Aldric@3", "Corwin@5"}));
    // Passes when the error log is missing or empty: skipping a bad record in the roster is not
    // logged as an error.
    EXPECT_FALSE(exists("KERROR.TXT") && !readFile("KERROR.TXT").empty()) << readFile("KERROR.TXT");
    EXPECT_EQ(kelcharLoad("Brenna", "", 0, true), 0);
    // The name search still finds the record that the loader refuses, so a new character cannot be
    // mistaken for a free name's first owner.
    EXPECT_TRUE(kelcharExists("Brenna"));

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string good = readFile("DATA/KDATA4.KEL");
    std::string longStamp = good;
    // The bytes FF 7F, low byte first, give a stamp length of 32767.
    longStamp[0] = '\xFF';
    longStamp[1] = '\x7F';
    std::string negativeCount = good;
    // The count is the first two bytes of record 2, and FE FF there reads as -2.
    negativeCount[kCharRecordLength] = '\xFE';
    negativeCount[kCharRecordLength + 1] = '\xFF';
    const Case cases[] = {
        {"cut in the count", good.substr(0, kCharRecordLength + 1)},
        {"cut in a record", good.substr(0, 2 * kCharRecordLength + 100)},
        {"a stamp longer than its record", longStamp},
        {"a negative count", negativeCount},
        {"garbage", std::string(3 * kCharRecordLength + 7, '\xC3')},
    };
    // The results of the calls are left unchecked, since the point is that each one comes back.
    // The save runs last because it may change the file, and the file is written anew for every
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("DATA/KDATA4.KEL", c.bytes);
        kelcharExists("Aldric");
        kelcharLoad("Aldric", "", 0, true);
        kelmazGetChars();
        EXPECT_GE(gudtCharRoster.size(), 1u);
        gudtCharacters.ReDim(0, 0);
        gudtCharacters(0) = sampleCharacter("Zed", 0);
        kelcharSave(0);
    }
    // The loop has left another file behind, so the negative count is put back before the save is
    // checked for its result.
    writeFile("DATA/KDATA4.KEL", negativeCount);
    gudtCharacters(0) = sampleCharacter("Zed", 0);
    EXPECT_FALSE(kelcharSave(0));  // never a save that writes nothing
}

}  // namespace
}  // namespace keldar
