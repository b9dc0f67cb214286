// The windows' slots as the game starts: the default sizes a new character's windows take.
#include <gtest/gtest.h>

#include "shell/window_layout.h"
#include "tests/support/game_folder.h"

using namespace keldar;

namespace {

class WindowSlots : public test::GameFolderTest {};

TEST_F(WindowSlots, StartAtTheirDefaultSizes) {
    EXPECT_EQ(gudtWindowSlots(13).DefaultWidth, 9240);
    EXPECT_EQ(gudtWindowSlots(18).DefaultHeight, 493);
    EXPECT_EQ(gudtWindowSlots(20).DefaultWidth, 0);
}

}  // namespace
