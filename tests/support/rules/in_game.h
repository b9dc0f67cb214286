#pragma once
// A game running, so that messages are posted; the messages are kept. On the rules' folder fixture
// or the windows' one.
#include <string>
#include <vector>

#include "characters/game_state.h"
#include "startup/messages.h"

namespace keldar::test {

template <class Base>
class InGameOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        giActiveChar = 0;
        gbInGame = true;
        kelSetMessageRecorder([this](const std::string& m) { messages.push_back(m); });
    }
    void TearDown() override {
        kelSetMessageRecorder({});
        gbInGame = false;
        Base::TearDown();
    }
    std::vector<std::string> messages;
};

}  // namespace keldar::test
