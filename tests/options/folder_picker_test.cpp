// The folder picker: it opens on BACKUP (made on first use), tells whether the folder shown holds a
// backup, follows the drive and folder chosen, and answers through its Tag.
#include <QComboBox>

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>

#include "tests/options/options_fixture.h"

namespace keldar {
namespace {

using namespace test;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Checks the folder picker through the exchange its caller uses: a mode word goes in through the
// Tag, the form is shown modally, and the chosen folder comes back in the same Tag, empty when
// cancelled. While it is shown, changing the drive moves the folder list, and changing the folder
// updates the path label and the notice about backup files. The tests act inside a callback that
// runs during the modal show.
class FolderPickerTest : public OptionsTest {
protected:
    // The picker as the options window uses it; action plays the player's part while it is shown.
    std::string pick(const std::string& mode, std::function<void(frmDirectoryForm&)> action = {}) {
        // The callback has to be registered first, since Show does not return until the picker is
        // done.
        if (action)
            dialogs->onModal("frmDirectory", [action](vb::Form& f) { action(static_cast<frmDirectoryForm&>(f)); });
        frmDirectory->setTag(mode);
        frmDirectory->Show(vb::vbModal);
        // The Tag belongs to the form, so the answer is copied out before the form is unloaded.
        std::string folder = frmDirectory->Tag();
        frmDirectory.Unload();
        return folder;
    }
    std::string backup() const { return folder() + "/BACKUP"; }
};

TEST_F(FolderPickerTest, TheFirstUseMakesBackupAndOpensInIt) {
    ASSERT_FALSE(exists("BACKUP"));
    std::string answer = pick("Backup", [&](frmDirectoryForm& f) {
        EXPECT_EQ(f.Caption(), "Select Backup Directory");
        // An emptied Tag also means that cancelling leaves no mode word behind to be taken for a
        // folder.
        EXPECT_EQ(f.Tag(), "") << "the mode word is taken once shown";
        EXPECT_EQ(f.dirDirectory.Path(), backup());
        EXPECT_EQ(f.lblDirectory.Caption(), vb::UCase(backup() + "/"));
        EXPECT_EQ(f.lblInfo.Caption(), "BACKUP FILES NOT FOUND IN THIS DIRECTORY");
        EXPECT_EQ(f.lblInfo.ForeColor(), vb::RGB(128, 0, 0));
        // Enter accepts the folder shown, and the answer keeps its real case although the label is
        // in capitals.
        vb::testing::key(f, vb::vbKeyReturn);
    });
    EXPECT_TRUE(std::filesystem::is_directory(backup()));
    EXPECT_EQ(answer, backup());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(FolderPickerTest, TheNoticeFollowsTheFolderShown) {
    // One stray character is enough content here: the notice goes by the file being present, not
    // by what it holds.
    writeFile("BACKUP/KDATA4.KEL", "x");
    std::filesystem::create_directories(folder() + "/Saves/Old");
    std::string answer = pick("Restore", [&](frmDirectoryForm& f) {
        EXPECT_EQ(f.Caption(), "Select Restore Directory");
        EXPECT_EQ(f.lblInfo.Caption(), "BACKUP FILES FOUND IN THIS DIRECTORY");
        EXPECT_EQ(f.lblInfo.ForeColor(), vb::RGB(0, 0, 128));
        // Setting the path in code refreshes the label and the notice at once, as the next checks
        // expect.
        f.dirDirectory.setPath(folder() + "/Saves/Old");
        EXPECT_EQ(f.lblDirectory.Caption(), vb::UCase(folder() + "/Saves/Old"));
        EXPECT_EQ(f.lblInfo.Caption(), "BACKUP FILES NOT FOUND IN THIS DIRECTORY");
        EXPECT_EQ(f.lblInfo.ForeColor(), vb::RGB(128, 0, 0));
        vb::testing::key(f, vb::vbKeyEscape);
    });
    EXPECT_EQ(answer, "") << "Esc answers nothing";
}

TEST_F(FolderPickerTest, SelectAnswersTheFolderAndTheCloseBoxCancels) {
    std::filesystem::create_directories(folder() + "/Saves");
    EXPECT_EQ(pick("Backup",
                   [&](frmDirectoryForm& f) {
                       f.dirDirectory.setPath(folder() + "/Saves");
                       vb::testing::click(f.cmdCommand(0));
                   }),
              folder() + "/Saves");
    // A root answers with its separator, any other folder without one.
    EXPECT_EQ(pick("Backup",
                   [](frmDirectoryForm& f) {
                       f.dirDirectory.setPath("/");
                       vb::testing::click(f.cmdCommand(0));
                   }),
              "/");
    EXPECT_EQ(pick("Backup",
                   [](frmDirectoryForm& f) {
                       // Closing the window counts as a cancel but must not unload the form,
                       // because the caller still has to read its Tag.
                       f.windowWidget()->close();
                       EXPECT_TRUE(frmDirectory.isLoaded());
                   }),
              "");
}

TEST_F(FolderPickerTest, TheFolderListFollowsTheDriveAndAnUnreadableDriveResets) {
    std::filesystem::create_directories(folder() + "/Stick/Keldar");
    // The last entry, Gone, is not created on disk, so choosing it makes the read fail.
    vb::setDrivesForTesting({"/", folder(), folder() + "/Stick", folder() + "/Gone"});
    pick("Backup", [&](frmDirectoryForm& f) {
        ASSERT_EQ(f.drvDrive.ListCount(), 4);
        // The root also contains the program folder, yet the closer entry is the one selected.
        EXPECT_EQ(f.drvDrive.Drive(), folder()) << "the program folder's drive";
        // The player picks the stick in the list.
        auto* combo = qobject_cast<QComboBox*>(f.drvDrive.widget());
        ASSERT_NE(combo, nullptr);
        // Qt sends activated for a choice made by the user, not for an index set in code, so the
        // test emits the signal itself with the list index.
        emit combo->activated(2);
        EXPECT_EQ(f.drvDrive.Drive(), folder() + "/Stick");
        EXPECT_EQ(f.dirDirectory.Path(), folder() + "/Stick");
        EXPECT_EQ(f.lblDirectory.Caption(), vb::UCase(folder() + "/Stick"));
        EXPECT_TRUE(boxes().empty());

        emit combo->activated(3);
        EXPECT_THAT(boxes(), ElementsAre("Error!: Error reading Drive " + folder() + "/Gone.  Resetting to default."));
        // The reset goes back to the program folder's drive, not to the stick chosen just before.
        EXPECT_EQ(f.drvDrive.Drive(), folder());
        EXPECT_EQ(f.dirDirectory.Path(), folder());
    });
}

TEST_F(FolderPickerTest, AFolderThatCannotBeMadeGivesUpAsCancelled) {
    // A plain file of that name stands in the way, so the folder cannot be created.
    writeFile("BACKUP", "not a folder");
    EXPECT_EQ(pick("Backup", [](frmDirectoryForm& f) { EXPECT_FALSE(f.Visible()) << "hidden as soon as shown"; }), "");
    ASSERT_EQ(boxes().size(), 1u);
    // The middle of the message carries the error's own text, so just the fixed beginning and end
    // are compared.
    EXPECT_THAT(boxes()[0], HasSubstr("Error!: Error '"));
    EXPECT_THAT(boxes()[0],
                HasSubstr("' occurred while attempting to load the Directory Form!  Does the directory exist?"));
}

TEST_F(FolderPickerTest, TheSystemDrivesAreTheHomeFolderAndWritableMountPoints) {
    std::vector<std::string> drives = vb::systemDrives();
    ASSERT_FALSE(drives.empty());
    const char* home = std::getenv("HOME");
    // This test reads the drives of the machine it runs on. The home folder is expected first when
    // HOME is set and writable; otherwise the check is left out.
    if (home && ::access(home, W_OK) == 0) {
        EXPECT_EQ(drives.front(), std::filesystem::path(home).lexically_normal().string());
    }
    for (const std::string& d : drives) {
        SCOPED_TRACE(d);
        EXPECT_TRUE(std::filesystem::is_directory(d));
        EXPECT_EQ(::access(d.c_str(), W_OK), 0);
        // rfind with position 0 can match at the very start alone, so a result of 0 means the path
        // begins with that text.
        EXPECT_NE(d.rfind("/proc", 0), 0u);
        EXPECT_NE(d.rfind("/sys", 0), 0u);
    }
}

}  // namespace
}  // namespace keldar
