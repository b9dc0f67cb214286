#include "tests/support/game_folder.h"

#include "shell/window_layout.h"
#include "shell/window_notices.h"
#include "tests/support/rules/world_reset.h"

namespace keldar::test {

void GameFolderTest::SetUp() {
    // Default instances would otherwise carry a window from one test into the next.
    resetWindows();
    FolderTest::SetUp();
    kelInitWindowLayout();
}

void GameFolderTest::installDrivers() {
    dialogs = std::make_shared<vb::ScriptedDialogs>();
    FolderTest::dialogs = dialogs;
    vb::setDialogDriver(dialogs);
    FolderTest::notices.reset();
    kelInstallWindowNotices();
}

void GameFolderTest::TearDown() {
    resetWindows();
    FolderTest::TearDown();
    vb::setDialogDriver(std::make_shared<vb::ScriptedDialogs>());
}

}  // namespace keldar::test
