#pragma once
// The windows' test fixture: the rules' fixture with the windows' state put back too, the windows'
// notices and a scripted driver for the windows' dialogs (modal forms, pop-up menus, the font
// chooser) as well as the boxes.
#include <memory>

#include "platform/forms/dialogs.h"
#include "tests/support/rules/folder_test.h"

namespace keldar::test {

class GameFolderTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void installDrivers() override;

    std::shared_ptr<vb::ScriptedDialogs> dialogs;
};

}  // namespace keldar::test
