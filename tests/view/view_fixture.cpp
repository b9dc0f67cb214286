/*
 * Carries a test from a level in memory to a drawn picture: install packs the level into a maze
 * file image, look places the party, draws and returns the composed view. The surfaces come from
 * SetUp, and the slots are global state read back as text.
 */
#include "tests/view/view_fixture.h"

#include "dungeon/maze_file.h"
#include "dungeon/windows/maze_view.h"
#include "shell/window_layout.h"

namespace keldar::test {

void ViewTest::SetUp() {
    GameFolderTest::SetUp();
    std::string problem;
    ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder(), &problem)) << problem;
    // A drawing that fails leaves this global flag set, so it is cleared for the next test.
    gbMazeBusy = false;
}

void ViewTest::TearDown() {
    // Drops callbacks that may hold the finished test object.
    kelmazSetViewWindow({}, {});
    kelmazCloseMazeFiles();
    GameFolderTest::TearDown();
}

void ViewTest::install(const mazeimage::Level& level) {
    mazeimage::Maze maze;
    maze.levels.push_back(level);
    viewrig::installMaze(mazeimage::packMaze(maze));
}

QImage ViewTest::look(int x, int y, int facing, int level) {
    EXPECT_TRUE(viewrig::standParty({level, x, y, facing}));
    kelmazShowMaze();
    return viewrig::composedView();
}

std::string ViewTest::errorLog() const { return exists("KERROR.TXT") ? readFile("KERROR.TXT") : ""; }

std::string slotText() {
    std::string s;
    for (int i = 0; i <= 25; ++i)
        if (giViewSlots(i) != 0) s += (s.empty() ? "" : " ") + std::to_string(i) + "=" + std::to_string(giViewSlots(i));
    return s.empty() ? "(none)" : s;
}

}  // namespace keldar::test
