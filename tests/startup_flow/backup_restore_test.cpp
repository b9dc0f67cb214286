// Backup and restore of the 21 game-state files: the refused folders, the questions, the round
// trip, and restores from incomplete or foreign backups.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "guilds/library_file.h"
#include "platform/win32/registry.h"
#include "startup/backup_restore.h"
#include "startup/data_loader.h"
#include "startup/registry_settings.h"
#include "tests/startup_flow/world_fixture.h"

namespace keldar {
namespace {

// Drives kelBackupRestore against a loaded world on disk and checks the boxes it shows, the files
// it copies and the LastBackup setting. The set-up installs and loads the data files, then creates
// an empty target folder. A first argument of 1 or -1 backs up and 0 restores. A test prepares the
// reply to a question before the call; several tests snapshot the data files and compare them
// afterwards.
class BackupRestore : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        // The files must be on disk before kelReadAllData reads them. The check for no boxes
        // proves a clean load, so that later box counts belong to the test.
        installFixedFiles();
        kelReadAllData();
        ASSERT_TRUE(dialogs->shown.empty());
        // The target lies below the game folder and has a space in its name; both are accepted, as
        // only the base and DATA folders themselves are refused.
        std::filesystem::create_directories(path("BACKUP/Saved Game"));
        target = folder() + "/BACKUP/Saved Game";
    }
    std::map<std::string, std::string> dataFiles() {
        std::map<std::string, std::string> m;
        for (const char* name : gsBackupFiles) m[name] = readFile(std::string("DATA/") + name);
        return m;
    }
    // Gives a readable text when the box was never shown, instead of indexing past the end of the
    // list.
    std::string shownBox(size_t i = 0) { return i < dialogs->shown.size() ? dialogs->shown[i].prompt : "(no box)"; }
    std::string lastBackup() { return regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "LastBackup", REG_SZ); }
    std::string target;
};

TEST_F(BackupRestore, TheGameFoldersAreRefusedInAnyLetterCase) {
    std::string upper = folder();
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char may hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Covers upper case, a trailing slash, a lower-case data folder and both kinds of separator.
    // Each folder is tried as backup and as restore, which gives the two boxes counted below.
    for (const std::string& f : {upper, folder() + "/", folder() + "\\data", folder() + "/DATA/"}) {
        SCOPED_TRACE(f);
        dialogs->clear();
        EXPECT_FALSE(kelBackupRestore(1, f));
        EXPECT_FALSE(kelBackupRestore(0, f));
        ASSERT_EQ(dialogs->shown.size(), 2u);
        EXPECT_EQ(shownBox(),
                  "You cannot backup or restore from the Base Keldar directory or the Keldar Data directory!");
        EXPECT_EQ(dialogs->shown[0].buttons, vb::vbOKOnly);
    }
    EXPECT_NE(giLibraryFile, 0);  // nothing was closed
}

TEST_F(BackupRestore, BackupThenRestoreRoundTripsTheTwentyOneFiles) {
    // The file has to be absent at first, or the later check for an empty copy would not show that
    // the backup created it.
    ASSERT_FALSE(exists("DATA/KDATA34.KEL"));
    // The quarter of a day is six in the morning; LastBackup must keep the date and drop the time.
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2027, 1, 5).serial + 0.25});
    ASSERT_TRUE(kelBackupRestore(1, target));
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(shownBox(0), "Backup files to " + target + "?");
    EXPECT_EQ(dialogs->shown[0].title, "Backup Files?");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(shownBox(1), "Backup of Game files successful!");
    EXPECT_EQ(dialogs->shown[1].title, "Backup Game Files");
    EXPECT_EQ(dialogs->shown[1].icon(), vb::vbInformation);
    EXPECT_EQ(lastBackup(), "1/5/2027");
    EXPECT_EQ(giLibraryFile, 0);  // every file was closed for the copy

    // Every file is in the backup, the ones never written as empty files in both places.
    const auto saved = dataFiles();
    for (const char* name : gsBackupFiles)
        EXPECT_EQ(readFile(std::string("BACKUP/Saved Game/") + name), saved.at(name)) << name;
    EXPECT_EQ(saved.at("KDATA34.KEL"), "");
    EXPECT_EQ(saved.at("KDATA4.KEL").size(), 5800u);

    // The world moves on, then the backup is restored.
    writeFile("DATA/KDATA4.KEL", saved.at("KDATA4.KEL") + std::string(2900, 'x'));
    writeFile("DATA/KDATA34.KEL", "annotation");
    std::filesystem::remove(path("DATA/KDATA36.KEL"));
    dialogs->clear();
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2027, 2, 1).serial});
    ASSERT_TRUE(kelBackupRestore(0, target));
    ASSERT_EQ(dialogs->shown.size(), 2u);
    EXPECT_EQ(shownBox(0), "WARNING!\r\rRestoring these backup files from '" + target +
                               "' will overwrite your current game files.  Are you sure you wish to proceed?");
    EXPECT_EQ(dialogs->shown[0].title, "Overwrite Files?");
    EXPECT_EQ(shownBox(1), "Restore of Game files successful!");
    EXPECT_EQ(dialogs->shown[1].title, "Restore Game Files");
    EXPECT_EQ(dataFiles(), saved);
    // A restore stamps LastBackup as well, so it now holds the date of the restore.
    EXPECT_EQ(lastBackup(), "2/1/2027");

    // No temporary copies are left behind.
    for (const auto& e : std::filesystem::directory_iterator(path("DATA")))
        EXPECT_EQ(e.path().extension(), ".KEL") << e.path();
}

TEST_F(BackupRestore, ASecondBackupAsksToOverwriteAndNoCopiesNothing) {
    // A trailing slash leads to the same folder: the files turn up under the target, and the next
    // call without the slash finds them.
    ASSERT_TRUE(kelBackupRestore(1, target + "/"));
    const std::string before = readFile("BACKUP/Saved Game/KDATA4.KEL");
    writeFile("DATA/KDATA4.KEL", before + "more");
    // The first backup closed the library file. It is opened again so that the check below can
    // show that a refused backup closes nothing.
    ASSERT_TRUE(kelOpenLibraryFile());
    dialogs->clear();
    dialogs->answer(vb::vbNo);
    EXPECT_FALSE(kelBackupRestore(-1, target));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(shownBox(), "Backup files already exist in " + target + ".\rOverwrite?");
    EXPECT_EQ(dialogs->shown[0].title, "Overwrite Files?");
    EXPECT_EQ(readFile("BACKUP/Saved Game/KDATA4.KEL"), before);
    EXPECT_NE(giLibraryFile, 0);

    dialogs->clear();
    dialogs->answer(vb::vbNo);
    EXPECT_FALSE(kelBackupRestore(0, target));
    // Refusing the restore must leave the longer current file in place.
    EXPECT_EQ(readFile("DATA/KDATA4.KEL"), before + "more");
}

TEST_F(BackupRestore, ARestoreNeedsTheCharacterFileInTheFolder) {
    // The folder exists but is empty. The missing file is reported at once, without the overwrite
    // question first.
    EXPECT_FALSE(kelBackupRestore(0, target));
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(shownBox(), "Backup files not found in " + target + "!");
    EXPECT_EQ(dialogs->shown[0].title, "Restore Files");
    EXPECT_EQ(dialogs->shown[0].icon(), vb::vbExclamation);
    EXPECT_EQ(lastBackup(), "");
}

// A restore copies what the folder holds of this version and says what it left as it was.
TEST_F(BackupRestore, AnIncompleteOrForeignBackupIsRestoredInPartAndSaysSo) {
    const auto current = dataFiles();
    std::string characters = current.at("KDATA4.KEL");
    // Overwrites the five characters of version text that follow the first two bytes. "0.97c" is
    // accepted on its "0.9", while "1.00a" below is turned away.
    characters.replace(2, 5, "0.97c");  // same first three characters: this version
    writeFile("BACKUP/Saved Game/KDATA4.KEL", characters);
    std::string store = current.at("KDATA6.KEL");
    store.replace(2, 5, "1.00a");
    writeFile("BACKUP/Saved Game/KDATA6.KEL", store);
    // Three bytes hold no version text at that place, yet this file is restored and not counted as
    // foreign.
    writeFile("BACKUP/Saved Game/KDATA9.KEL", "log");
    ASSERT_TRUE(kelBackupRestore(0, target));
    ASSERT_EQ(dialogs->shown.size(), 2u);
    const std::string text = shownBox(1);
    EXPECT_EQ(dialogs->shown[1].title, "Restore Game Files");
    EXPECT_EQ(dialogs->shown[1].icon(), vb::vbExclamation);
    // Searching backwards from position 0 can only match at the start, so this tests how the text
    // begins.
    EXPECT_EQ(text.rfind("Restore of Game files incomplete.", 0), 0u) << text;
    EXPECT_NE(text.find("Restored (2): KDATA4.KEL, KDATA9.KEL"), std::string::npos) << text;
    // The three counts add up to the whole set: 2 restored, 18 missing and 1 from another version
    // make 21.
    EXPECT_NE(text.find("Missing from " + target + " (18): KDATA7.KEL, KDATA8.KEL"), std::string::npos) << text;
    EXPECT_NE(text.find("Not restored, made by another version (1): KDATA6.KEL"), std::string::npos) << text;
    EXPECT_EQ(readFile("DATA/KDATA4.KEL"), characters);
    EXPECT_EQ(readFile("DATA/KDATA9.KEL"), "log");
    // Both the foreign file and one missing from the backup keep their current contents.
    EXPECT_EQ(readFile("DATA/KDATA6.KEL"), current.at("KDATA6.KEL"));
    EXPECT_EQ(readFile("DATA/KDATA13.KEL"), current.at("KDATA13.KEL"));
}

TEST_F(BackupRestore, FileLengthCreatesAMissingFileAndGivesZeroOnError) {
    EXPECT_EQ(kelGetFileLength(gsBasePath + "DATA\\KDATA4.KEL"), 5800);
    // Asking for the length creates the file, so a result of 0 does not mean that it existed
    // before.
    EXPECT_EQ(kelGetFileLength(gsBasePath + "DATA\\NEW.KEL"), 0);
    EXPECT_TRUE(exists("DATA/NEW.KEL"));
    EXPECT_EQ(kelGetFileLength(gsBasePath + "DATA"), 0);  // a folder
    // The file cannot be created without its folder, and the failure comes back as 0, the same as
    // for an empty file.
    EXPECT_EQ(kelGetFileLength(gsBasePath + "NOFOLDER\\X.KEL"), 0);
}

}  // namespace
}  // namespace keldar
