#pragma once
// A game folder with a game running, so that messages are posted; the messages are kept. In a rules
// test program it stands on the rules' folder fixture, in a windows' one on the windows' fixture.
#include "tests/support/rules/in_game.h"
#ifdef KELDAR_RULES_TEST_PROGRAM
#include "tests/support/rules/folder_test.h"
#else
#include "tests/support/game_folder.h"
#endif

namespace keldar::test {

#ifdef KELDAR_RULES_TEST_PROGRAM
class InGameTest : public InGameOn<FolderTest> {};
#else
class InGameTest : public InGameOn<GameFolderTest> {};
#endif

}  // namespace keldar::test
