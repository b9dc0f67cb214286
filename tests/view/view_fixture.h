#pragma once
// A game folder with the view's surfaces made from the built graphic server, a small maze of the
// test's own installed in it, and a party of one that stands where the test puts it.
#include <QImage>

#include <string>

#include "dungeon/maze_image.h"
#include "tests/support/game_folder.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {

class ViewTest : public GameFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An empty level of 16 x 16 squares: plain floor, the outer east and north sides walled.
    static mazeimage::Level emptyLevel(int size = 16) { return mazeimage::Level::blank(size, size, 0); }
    void install(const mazeimage::Level& level);
    // Stands the leader there and draws the view; the composed 200 x 200 view.
    QImage look(int x, int y, int facing, int level = 1);
    // What KERROR.TXT holds ("" when nothing was reported).
    std::string errorLog() const;
};

// "slot=value ..." for every set slot.
std::string slotText();

}  // namespace keldar::test
