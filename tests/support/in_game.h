#pragma once
// A game folder with a game running, so that messages are posted; the messages are kept.
#include "tests/support/game_folder.h"
#include "tests/support/rules/in_game.h"

namespace keldar::test {

class InGameTest : public InGameOn<GameFolderTest> {};

}  // namespace keldar::test
