// A teleport seen in the game's windows: the dungeon view and the automap follow the party to its
// new place on another level.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dungeon/maze_image.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_windows.h"
#include "dungeon/windows/frmAutoMap.h"
#include "dungeon/windows/frmDungeonMain.h"
#include "platform/forms/testing.h"
#include "spells/teleport.h"
#include "startup/globals.h"
#include "tests/dungeon_window/dungeon_fixture.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {
namespace {

// Jumps once from the stairs of level 1 to level 2 and checks that the dungeon view and the
// automap both show the new place. The target square is worked out from the shipped maze file,
// both windows are opened, and a picture taken before the jump is compared with one taken after
// it. TearDown closes the windows before the base class closes the maze files.
class TeleportView : public InDungeonTest {
protected:
    void TearDown() override {
        if (frmAutoMap.isLoaded()) frmAutoMap.Unload();
        kelUnloadDungeonWindow();
        gbNoBlinkCursor = false;
        InDungeonTest::TearDown();
    }
};

TEST_F(TeleportView, TheViewAndTheAutomapFollowAJumpToTheLevelBelow) {
    std::string problem;
    ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder(), &problem)) << problem;
    std::vector<mazeimage::Problem> problems;
    const mazeimage::Maze maze = mazeimage::unpackMaze(readFile("DATA/KDATA11.KEL"), problems);
    ASSERT_GE(maze.levelCount(), 2);
    // The first open square straight ahead on the level below within a reach of 5.
    int forward = 0;
    // Facing north, forward adds to Y, so from 17,19 the squares 17,20 to 17,24 are tried in turn.
    // b starts at 1, which leaves 0 free to mean that none was open.
    for (int b = 1; b <= 5 && forward == 0; ++b) {
        const mazeimage::Level& below = maze.level(2);
        const int y = member(0).Y + b;
        if (below.inside(member(0).X, y) && !below.has(member(0).X, y, SquareFlags::Rock) &&
            !below.has(member(0).X, y, SquareFlags::AntiTeleport))
            forward = b;
    }
    ASSERT_NE(forward, 0);
    const int x = member(0).X, y = member(0).Y + forward;

    // A blinking marker could be in its hidden phase when markerDrawn is asked.
    gbNoBlinkCursor = true;
    member(0).Options(0) = -1;  // the automap shows the leader's level
    kelLoadDungeonWindow();
    kelShowDungeonWindow();
    kelShowAutoMapWindow();
    vb::testing::flush();
    frmDungeonMainForm& w = *frmDungeonMain;
    const QImage before = vb::testing::grab(w);

    // The text holds sideways, forward and down: with forward 3, "0,3,1" leads from 17,19 on level
    // 1 to 17,22 on level 2.
    EXPECT_EQ(kelcharTeleport("TELEPORT", "0," + std::to_string(forward) + ",1", SpellReach{5, 5, 1}),
              TeleportResult::Arrived);
    vb::testing::flush();
    EXPECT_EQ(member(0).DungeonLevel, 2);
    EXPECT_EQ(member(0).Y, y);
    EXPECT_EQ(frmAutoMap->levelShown(), 2);
    EXPECT_TRUE(frmAutoMap->markerDrawn());
    EXPECT_EQ(frmAutoMap->lblInfo.Caption(),
              "You are at " + std::to_string(x) + "," + std::to_string(y) + ",2 facing North.");
    EXPECT_NE(vb::testing::grab(w), before) << "the view shows the new square";
    EXPECT_EQ(exists("KERROR.TXT") ? readFile("KERROR.TXT") : std::string(), "");
    if (const char* dir = std::getenv("KELDAR_SHOTS")) {
        vb::testing::grab(w).save(QString(dir) + "/teleport-view.png");
        vb::testing::grab(*frmAutoMap).save(QString(dir) + "/teleport-automap.png");
    }
}

}  // namespace
}  // namespace keldar::test
