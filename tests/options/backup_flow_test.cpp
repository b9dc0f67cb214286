// Backup and restore from the options window: the question, the folder picker, the copy, and the
// shut-down that follows a copy.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>

#include "startup/backup_restore.h"
#include "tests/options/options_fixture.h"

namespace keldar {
namespace {

using namespace test;
using ::testing::ElementsAre;

// Drives the backup and restore buttons of the options window through their whole chain of
// dialogs, then compares files on disk. The player's answers are scripted before the click,
// because the click runs the modal dialogs to their end before it returns. A finished copy ends
// the program, which the tests see as a vb::ProgramEnd exception; a refused or cancelled one
// returns normally and leaves the window open.
class BackupFlowTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // Each game file with its own bytes; the stamped ones carry this version's stamp.
        for (const char* name : gsBackupFiles) {
            std::string n = name;
            bool stamped = n == "KDATA4.KEL" || n == "KDATA6.KEL" || n == "KDATA7.KEL" || n == "KDATA8.KEL" ||
                           n == "KDATA15.KEL" || n == "KDATA22.KEL";
            // The two leading bytes are a little-endian length of 5, matching the five characters
            // of the stamp. The explicit size 2 keeps the zero byte, at which the literal would
            // otherwise stop.
            std::string bytes = (stamped ? std::string("\x05\x00", 2) + "0.97b" : std::string()) + "world of " + n;
            original[n] = bytes;
            writeFile("DATA/" + n, bytes);
        }
    }

    // Clicks Backup (1) or Restore (2); the player picks the BACKUP folder and agrees to everything.
    void run(vb::Integer button) {
        dialogs->onModal("frmDirectory",
                         [](vb::Form& f) { vb::testing::click(static_cast<frmDirectoryForm&>(f).cmdCommand(0)); });
        open().cmdCommand(button).setValue(true);
    }

    // Content of the game files by name, as first written; both directions of the copy are
    // compared with it.
    std::map<std::string, std::string> original;
};

TEST_F(BackupFlowTest, ABackupThenARestoreRoundTripsTheGameFilesAndEndTheProgram) {
    const std::string shown = folder() + "/BACKUP";
    EXPECT_THROW(run(1), vb::ProgramEnd);
    EXPECT_THAT(
        boxes(),
        ElementsAre(
            "Backup files: You must restart Keldar after Backing up or Restoring.  Do you still wish to proceed?",
            "Backup Files?: Backup files to " + shown + "?", "Backup Game Files: Backup of Game files successful!",
            "Shutting Down...: Keldar will now be shut down.  "));
    // The record of dialogs holds forms as well as message boxes, so the picker sits at index 1,
    // between the restart question and the copy question.
    EXPECT_EQ(dialogs->shown[1].kind, "Form");
    EXPECT_EQ(dialogs->shown[1].prompt, "frmDirectory");
    EXPECT_EQ(dialogs->shown.back().icon(), vb::vbInformation);
    EXPECT_TRUE(gbEnding);
    for (const auto& [name, bytes] : original) EXPECT_EQ(readFile("BACKUP/" + name), bytes) << name;

    // The program starts again, the world moves on, then the backup is brought back.
    vb::unloadAllForms();
    // The test goes on in the same process, so the ending flag has to be lowered by hand.
    gbEnding = false;
    // Different content in each data file makes sure the restore really copies; untouched files
    // would pass the last comparison anyway.
    for (const auto& [name, bytes] : original) writeFile("DATA/" + name, "later " + name);
    dialogs->clear();
    EXPECT_THROW(run(2), vb::ProgramEnd);
    EXPECT_THAT(
        boxes(),
        ElementsAre(
            "Restore files: You must restart Keldar after Backing up or Restoring.  Do you still wish to proceed?",
            "Overwrite Files?: WARNING!\r\rRestoring these backup files from '" + shown +
                "' will overwrite your current game files.  Are you sure you wish to proceed?",
            "Restore Game Files: Restore of Game files successful!",
            "Shutting Down...: Keldar will now be shut down.  Restart Keldar to have restored data take affect!"));
    for (const auto& [name, bytes] : original) EXPECT_EQ(readFile("DATA/" + name), bytes) << name;

    // The next opening tells the day of the last copy.
    vb::unloadAllForms();
    gbEnding = false;
    EXPECT_EQ(open().lblBackup.Caption(), "Last Backup was on " + vb::Format(vb::Today(), "Short Date"));
}

TEST_F(BackupFlowTest, DeclinedOrCancelledRequestsChangeNothing) {
    struct Case {
        const char* what;
        std::function<void()> script;
        // Counts the picker along with the boxes. No to the first question stops at 1; cancelling
        // the picker makes 2; a refused folder or a No to the copy question makes 3.
        std::size_t boxesShown;
    };
    // The path is captured by value because the handler runs later, when the click shows the
    // picker.
    auto pickFolder = [this](const std::string& path) {
        dialogs->onModal("frmDirectory", [path](vb::Form& f) {
            auto& d = static_cast<frmDirectoryForm&>(f);
            d.dirDirectory.setPath(path);
            vb::testing::click(d.cmdCommand(0));
        });
    };
    const Case cases[] = {
        {"No to the restart question", [this] { dialogs->answer(vb::vbNo); }, 1},
        {"the picker cancelled",
         [this] { dialogs->onModal("frmDirectory", [](vb::Form& f) { vb::testing::key(f, vb::vbKeyEscape); }); }, 2},
        {"the program's folder", [&] { pickFolder(folder()); }, 3},
        {"the data folder", [&] { pickFolder(folder() + "/DATA"); }, 3},
        {"No to the copy question",
         [&] {
             // The first answer is for the restart question and the second for the copy question;
             // the picker between them is handled by its own script.
             dialogs->answer(vb::vbYes);
             dialogs->answer(vb::vbNo);
             pickFolder(folder() + "/BACKUP");
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing comes before the script, or the answers just queued would be lost and the count
        // would include the case before.
        dialogs->clear();
        c.script();
        auto& f = open();
        EXPECT_NO_THROW(f.cmdCommand(1).setValue(true));
        EXPECT_EQ(dialogs->shown.size(), c.boxesShown);
        EXPECT_TRUE(frmOptions.isLoaded()) << "the window stays open";
        EXPECT_FALSE(gbEnding);
        // The picker may have made the BACKUP folder by now, so the check looks for a game file
        // inside it.
        EXPECT_FALSE(exists("BACKUP/KDATA4.KEL"));
        EXPECT_EQ(setting("LastBackup"), "");
    }
}

}  // namespace
}  // namespace keldar
