#pragma once
// A game folder with a game running, so that messages are posted; the messages are kept.
#include <string>
#include <vector>

#include "characters/game_state.h"
#include "shell/message_line.h"
#include "tests/support/game_folder.h"

namespace keldar::test {

class InGameTest : public GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        giActiveChar = 0;
        gbInGame = true;
        kelSetMessageRecorder([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override {
        kelSetMessageRecorder({});
        gbInGame = false;
        GameFolderTest::TearDown();
    }
    std::vector<std::string> messages;
};

}  // namespace keldar::test
