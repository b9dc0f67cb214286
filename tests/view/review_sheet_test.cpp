// The reviewed sheet of the shipped level 1 (content/maze/render/level01-view.png) still shows what
// the view draws there: each of its views is drawn again and compared pixel for pixel. Redraw it
// with the command in tools/viewsheet/viewsheet_main.cpp after changing the maze or the view
// sheets, and look at it before committing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "dungeon/windows/maze_view.h"
#include "tests/view/view_fixture.h"

namespace fs = std::filesystem;

namespace keldar {
namespace {

class ViewReviewSheet : public test::ViewTest {};

TEST_F(ViewReviewSheet, Level1SheetShowsTheViewsDrawnThereNow) {
    std::ifstream in(fs::path(test::builtGameFolder()) / "DATA" / "KDATA11.KEL", std::ios::binary);
    std::ostringstream maze;
    maze << in.rdbuf();
    ASSERT_FALSE(maze.str().empty());
    viewrig::installMaze(maze.str());

    const fs::path file = fs::path(test::sourceFolder()) / "content" / "maze" / "render" / "level01-view.png";
    const QImage sheet = QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(sheet.isNull()) << "missing " << file;
    const std::vector<viewrig::Stand> stands = viewrig::standsAt(1, viewrig::kLevel1ReviewSquares);
    ASSERT_EQ(stands.size(), 40u);
    for (std::size_t i = 0; i < stands.size(); ++i) {
        const viewrig::Stand& s = stands[i];
        SCOPED_TRACE("(" + std::to_string(s.x) + ", " + std::to_string(s.y) + ") facing " + std::to_string(s.facing));
        const QImage view = look(s.x, s.y, s.facing);
        EXPECT_TRUE(view == sheet.copy(viewrig::sheetCell(static_cast<int>(i), 4)))
            << "slots " << test::slotText() << "; redraw the sheet with kel_viewsheet (see content/maze/README.md)";
    }
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
}  // namespace keldar
