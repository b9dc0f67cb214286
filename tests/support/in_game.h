#pragma once
// A game folder with a game running, so that messages are posted; the messages are kept. In a rules
// test program it stands on the rules' folder fixture, in a windows' one on the windows' fixture.
#include <string>
#include <vector>

#include "characters/game_state.h"
#include "startup/messages.h"
#ifdef KELDAR_RULES_TEST_PROGRAM
#include "tests/support/rules/folder_test.h"
#else
#include "shell/message_line.h"
#include "tests/support/game_folder.h"
#endif

namespace keldar::test {

#ifdef KELDAR_RULES_TEST_PROGRAM
using InGameFolderTest = FolderTest;
#else
using InGameFolderTest = GameFolderTest;
#endif

class InGameTest : public InGameFolderTest {
protected:
    void SetUp() override {
        InGameFolderTest::SetUp();
        giActiveChar = 0;
        gbInGame = true;
        kelSetMessageRecorder([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override {
        kelSetMessageRecorder({});
        gbInGame = false;
        InGameFolderTest::TearDown();
    }
    std::vector<std::string> messages;
};

}  // namespace keldar::test
