#pragma once
// A game in the city fixture's folder with Ann alone on the stairs of level 1, facing north, and
// the main window up.
#include "dungeon/maze_file.h"
#include "shell/frmMain.h"
#include "shell/frmTopmostInfo.h"
#include "startup/screen_state.h"
#include "tests/city_windows/city_fixture.h"

namespace keldar::test {

class InDungeonTest : public CityTest {
protected:
    void SetUp() override {
        CityTest::SetUp();
        Character c = character("Ann");
        c.DungeonLevel = 1;
        c.X = 17;
        c.Y = 19;
        c.Facing = 1;
        party({c});
        frmMain.get();
    }
    void TearDown() override {
        gbPaused = gbMinimized = false;
        kelmazCloseMazeFiles();
        CityTest::TearDown();
    }
};

}  // namespace keldar::test
