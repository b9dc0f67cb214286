// The automap window over a small automap file: the plot, the party marker, blinking, the level
// bar, the information line and the right-button menu.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "charwindows/frmCharStat3.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_image.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/frmAutoMap.h"
#include "platform/forms/testing.h"
#include "platform/help/winhelp.h"
#include "platform/vb/files.h"
#include "platform/win32/user32.h"
#include "shell/drawing_surfaces.h"
#include "shell/help_contexts.h"
#include "startup/globals.h"
#include "startup/maze_store_creators.h"
#include "tests/dungeon_window/dungeon_fixture.h"
#include "tests/support/help_pages.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {
namespace {

constexpr vb::Long kVisited = 1L << AutoMapBits::Visited;
constexpr vb::Long kEastWall = 1, kNorthWall = 2, kNorthDoor = 8, kStairsUp = 1L << 12, kPit = 1L << 11;

class AutoMap : public InDungeonTest {
protected:
    void SetUp() override {
        InDungeonTest::SetUp();
        std::string problem;
        ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder(), &problem)) << problem;
        gbNoBlinkCursor = false;
        ASSERT_TRUE(kelmazLoadLevel(0));
        ASSERT_TRUE(kelmazOpenAutoMap());
    }
    void TearDown() override {
        if (frmAutoMap.isLoaded()) frmAutoMap.Unload();
        gbNoBlinkCursor = false;
        InDungeonTest::TearDown();
    }
    static void mark(vb::Integer x, vb::Integer y, vb::Long mask, vb::Integer level = 1) {
        vb::Put(giAutoMapFile, kelmazAutoMapRecord(level, x, y), mask);
    }
    // The walk of the fixture: the leader's square and a few around it, one seen square, and two
    // visited squares in the level's corners to show the border walls.
    void walk() {
        mark(17, 19, kVisited | kStairsUp | kEastWall);
        mark(17, 18, kVisited | kNorthDoor);
        mark(16, 19, kVisited | kNorthWall);
        mark(18, 18, kPit);
        mark(1, 1, kVisited);
        mark(gudtLevelHeader.Columns, gudtLevelHeader.Rows, kVisited);
    }
    frmAutoMapForm& open() {
        kelShowAutoMapWindow();
        vb::testing::flush();
        return *frmAutoMap;
    }
    QImage map() { return frmAutoMap->picMaze.persistentImage().convertToFormat(QImage::Format_RGB32); }
    QImage markerArea(const QImage& img) {
        const int mx = (member(0).X - 1) * 14 + 2, my = (gudtLevelHeader.Rows - member(0).Y) * 14 + 2;
        return img.copy(mx, my, 11, 11);
    }
    static QImage sprite(vb::Integer facing) {
        return kelServerPicture(108).convertToFormat(QImage::Format_RGB32).copy(facing * 15 + 392, 2, 11, 11);
    }
};

TEST_F(AutoMap, PlotsTheWalkLikeTheCommittedPicture) {
    walk();
    frmAutoMapForm& w = open();
    EXPECT_EQ(w.Caption(), "Automap (Level 1)");
    EXPECT_EQ(w.lblInfo.Caption(), "You are at 17,19,1 facing North.");
    EXPECT_EQ(w.lblLevel.Caption(), "Level 1 of 1");
    EXPECT_EQ(gbAutoMapOpen, 1);
    const QImage img = map();
    ASSERT_EQ(img.width(), gudtLevelHeader.Columns * 14 + 1);
    EXPECT_EQ(markerArea(img), sprite(1));
    const std::string golden = std::string(KELDAR_TEST_SOURCE_DIR) + "/tests/automap/plot_level1.png";
    if (std::getenv("KELDAR_UPDATE_IMAGES") != nullptr) img.save(QString::fromStdString(golden));
    const QImage expected(QString::fromStdString(golden));
    ASSERT_FALSE(expected.isNull());
    EXPECT_TRUE(img == expected.convertToFormat(QImage::Format_RGB32));
    // A square never visited stays grey; a visited one is black inside its walls.
    EXPECT_EQ(img.pixel(5 * 14 + 7, 5 * 14 + 7) & 0xFFFFFF, 0x808080u);
    EXPECT_EQ(img.pixel(0 + 7, (gudtLevelHeader.Rows - 1) * 14 + 7) & 0xFFFFFF, 0u);
}

// A level of random masks (every bit, the ones never drawn too) plots exactly as its squares drawn
// one by one in the plain order: grey, the black box of each visited square, then each square's
// icons ORed on with the border walls of the visited border squares.
TEST_F(AutoMap, ARandomLevelPlotsAsItsSquaresDrawnOneByOne) {
    const vb::Integer cols = gudtLevelHeader.Columns, rows = gudtLevelHeader.Rows;
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<vb::Long> masks(static_cast<std::size_t>(cols * rows));
    for (vb::Integer x = 1; x <= cols; ++x)
        for (vb::Integer y = 1; y <= rows; ++y) {
            const std::uint32_t r = next();
            vb::Long m = (r % 5 == 0) ? 0 : static_cast<vb::Long>(next() & 0x7FFFFFFFu);
            if (r % 5 >= 2) m |= kVisited;  // most squares visited, in runs and alone
            masks[static_cast<std::size_t>((x - 1) * rows + (y - 1))] = m;
            mark(x, y, m);
        }
    frmAutoMapForm& w = open();
    const QImage img = map();

    const QImage strip = kelServerPicture(108).convertToFormat(QImage::Format_RGB32);
    QImage expected(img.size(), QImage::Format_RGB32);
    expected.fill(QColor(128, 128, 128));
    const auto box = [&](int left, int top, int right, int bottom) {
        for (int y = std::max(0, top); y < std::min(expected.height(), bottom); ++y)
            for (int x = std::max(0, left); x < std::min(expected.width(), right); ++x)
                expected.setPixel(x, y, 0xFF000000u);
    };
    const auto icon = [&](int i, vb::Integer sx, vb::Integer sy) {
        int x = (sx - 1) * 14, y = (rows - sy) * 14;
        if (i <= 5) (i % 2 == 0 ? x : y) += (i % 2 == 0 ? 7 : -7);
        for (int dy = 0; dy < 15; ++dy) {
            if (y + dy < 0 || y + dy >= expected.height()) continue;
            auto* out = reinterpret_cast<QRgb*>(expected.scanLine(y + dy));
            const auto* in = reinterpret_cast<const QRgb*>(strip.constScanLine(dy)) + i * 15;
            for (int dx = 0; dx < 15; ++dx)
                if (x + dx >= 0 && x + dx < expected.width()) out[x + dx] |= in[dx] | 0xFF000000u;
        }
    };
    const auto square = [&](vb::Integer sx, vb::Integer sy, vb::Long m) {
        for (int i = 0; i <= AutoMapBits::Annotation; ++i)
            if ((m >> i) & 1) icon(i, sx, sy);
    };
    const auto maskAt = [&](vb::Integer x, vb::Integer y) {
        return masks[static_cast<std::size_t>((x - 1) * rows + (y - 1))];
    };
    for (vb::Integer x = 1; x <= cols; ++x)
        for (vb::Integer y = 1; y <= rows; ++y)
            if (maskAt(x, y) & kVisited)
                box((x - 1) * 14 - 1, (rows - y) * 14 - 1, (x - 1) * 14 + 15, (rows - y) * 14 + 15);
    for (vb::Integer x = 1; x <= cols; ++x)
        for (vb::Integer y = 1; y <= rows; ++y) {
            const vb::Long m = maskAt(x, y);
            if (m == 0) continue;
            square(x, y, m);
            if (!(m & kVisited)) continue;
            if (x == 1) square(0, y, kEastWall);
            if (y == 1) square(x, 0, kNorthWall);
            if (x == cols) square(x, y, kEastWall);
            if (y == rows) square(x, y, kNorthWall);
        }
    // The marker stands on the leader's square.
    const QRect marker((member(0).X - 1) * 14 + 2, (rows - member(0).Y) * 14 + 2, 11, 11);
    EXPECT_EQ(img.copy(marker), sprite(1));
    QPainter(&expected).drawImage(marker.topLeft(), img.copy(marker));
    EXPECT_TRUE(img == expected);
    EXPECT_TRUE(w.markerDrawn());
}

// A window narrower and lower than the map shows it below the level bar, its label and the
// information line, which lie inside the window, on one row when there is room and on two when
// not; the party's square stands in the middle of what the frame shows.
TEST_F(AutoMap, TheHeaderLiesInsideTheWindowAboveTheMapAndThePartyIsInTheMiddle) {
    walk();
    frmAutoMapForm& w = open();
    const double tx = vb::Screen.TwipsPerPixelX(), ty = vb::Screen.TwipsPerPixelY();
    for (int widthPx : {115, 130, 200, 470}) {
        SCOPED_TRACE(widthPx);
        w.Move(0, 0, static_cast<vb::Single>(widthPx * tx), static_cast<vb::Single>(300 * ty));
        vb::testing::flush();
        const QRect client = w.clientWidget()->rect();
        const QRect bar = w.hsbLevel.widget()->geometry(), label = w.lblLevel.widget()->geometry(),
                    info = w.lblInfo.widget()->geometry(), frame = w.picPicture.widget()->geometry();
        for (const QRect& r : {bar, label, info}) {
            EXPECT_TRUE(client.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_LE(r.bottom(), frame.top()) << "above the map";
        }
        EXPECT_FALSE(bar.intersects(label));
        EXPECT_FALSE(label.intersects(info));
        EXPECT_EQ(info.top() > label.bottom(), widthPx < 458) << "the information line on a row of its own";
        EXPECT_EQ(vb::testing::captionsThatDoNotFit(w), std::vector<std::string>{});
        // The marker's square in the middle of the frame's part inside the window, to a square.
        const QPoint origin = w.picMaze.widget()->mapTo(w.clientWidget(), QPoint(0, 0));
        const QPoint square =
            origin + QPoint((member(0).X - 1) * 14 + 7, (gudtLevelHeader.Rows - member(0).Y) * 14 + 7);
        const QRect shown = frame.intersected(client);
        if (widthPx < 458) { EXPECT_NEAR(square.x(), shown.center().x(), 8); }
        EXPECT_NEAR(square.y(), shown.center().y(), 8);
    }
}

TEST_F(AutoMap, TurningLeavesOneMarkerWithTheNewFacing) {
    walk();
    frmAutoMapForm& w = open();
    const QImage before = map();
    for (vb::Integer facing : {2, 3, 4, 1}) {
        member(0).Facing = facing;
        w.UpdateMap(2);
        EXPECT_EQ(markerArea(map()), sprite(facing)) << "facing " << facing;
    }
    EXPECT_TRUE(map() == before) << "back to north, nothing else has changed";
    // Stepping east: the old square is drawn again without its marker.
    member(0).X = 18;
    mark(18, 19, kVisited);
    w.UpdateMap(2);
    EXPECT_EQ(markerArea(map()), sprite(1));
    member(0).X = 17;
    EXPECT_NE(markerArea(map()), sprite(1));
    for (vb::Integer option : {5, -1}) {
        const QImage now = map();
        w.UpdateMap(option);
        EXPECT_TRUE(map() == now) << option;
    }
}

// After a step or a turn the marker shows for a whole blink: the blinking starts afresh with it,
// so that it is never missing just after the party moved.
TEST_F(AutoMap, AStepShowsTheMarkerForAWholeBlink) {
    walk();
    frmAutoMapForm& w = open();
    vb::clock::setManual(vb::DateTime{vb::DateSerial(2026, 12, 21).serial + 0.5});
    w.kedDrawCursor();
    vb::clock::advanceMs(510);
    ASSERT_TRUE(w.markerHidden()) << "the first blink hides it";
    vb::clock::advanceMs(250);
    member(0).Facing = 2;
    w.UpdateMap(2);
    EXPECT_FALSE(w.markerHidden());
    vb::clock::advanceMs(300);  // when the blink begun before the turn would have hidden it
    EXPECT_FALSE(w.markerHidden());
    EXPECT_EQ(markerArea(map()), sprite(2));
    vb::clock::advanceMs(250);
    EXPECT_TRUE(w.markerHidden()) << "and it blinks on";
}

TEST_F(AutoMap, TheMarkerBlinksUntilBlinkingIsSwitchedOff) {
    walk();
    frmAutoMapForm& w = open();
    EXPECT_TRUE(w.timBlinker.Enabled());
    w.timBlinker_Timer();
    EXPECT_TRUE(w.markerHidden());
    const QImage under = markerArea(map());
    EXPECT_NE(under, sprite(1));
    w.timBlinker_Timer();
    EXPECT_EQ(markerArea(map()), sprite(1));
    gbNoBlinkCursor = true;
    w.timBlinker_Timer();
    EXPECT_FALSE(w.timBlinker.Enabled());
    EXPECT_TRUE(w.markerDrawn());
    EXPECT_EQ(markerArea(map()), sprite(1));
    // Option 1 takes the marker away and leaves the square as it was beneath.
    w.UpdateMap(1);
    EXPECT_FALSE(w.markerDrawn());
    EXPECT_EQ(markerArea(map()), under);
}

TEST_F(AutoMap, TheLevelShownFollowsTheLeaderOnlyWithAutoChange) {
    walk();
    mark(3, 3, kVisited, 2);
    vb::Put(giAutoMapFile, kAutoMapDeepestKnownRecord, vb::Integer{2});
    frmAutoMapForm& w = open();
    EXPECT_EQ(w.lblLevel.Caption(), "Level 1 of 2");
    member(0).DungeonLevel = 2;
    member(0).Options(0) = 0;
    w.UpdateMap(0);
    EXPECT_EQ(w.levelShown(), 1);
    EXPECT_FALSE(w.markerDrawn());
    member(0).Options(0) = -1;
    w.UpdateMap(0);
    EXPECT_EQ(w.levelShown(), 2);
    EXPECT_EQ(w.hsbLevel.Value(), 2);
    EXPECT_EQ(w.Caption(), "Automap (Level 2)");
    EXPECT_TRUE(w.markerDrawn());
}

TEST_F(AutoMap, TheInformationLineTellsWhereTheLeaderIs) {
    struct Case {
        vb::Integer level, lostLevel, lostPlace;
        const char* info;
    };
    const Case cases[] = {
        {0, 0, 0, "You are in the city."},
        {1, -1, -1, "You are completely lost."},
        {1, 0, -1, "You are lost on Level 1."},
        {1, 0, 0, "You are at 17,19,1 facing North."},
    };
    frmAutoMapForm& w = open();
    for (const Case& c : cases) {
        member(0).DungeonLevel = c.level;
        member(0).LostFlags(0) = c.lostLevel;
        member(0).LostFlags(1) = c.lostPlace;
        w.UpdateMap(0);
        EXPECT_EQ(w.lblInfo.Caption(), c.info);
        EXPECT_EQ(w.markerDrawn(), c.level == 1 && c.lostPlace == 0) << c.info;
    }
}

TEST_F(AutoMap, AMouseSpotIsTheNearestSquareInsideTheMaze) {
    struct Case {
        vb::Single x, y;
        vb::Integer col, sy;
    };
    // A 30 x 30 map: row 1 of the picture is the north edge.
    const Case cases[] = {
        {0, 0, 1, 30}, {7, 7, 1, 30}, {21, 7, 2, 30}, {14.5f, 7, 2, 30}, {7, 420, 1, 1}, {500, 500, 30, 1},
    };
    for (const Case& c : cases) {
        const MapSquare s = kelAutomapSquareAt(c.x, c.y, 30, 30);
        EXPECT_EQ(s.x, c.col) << c.x << "," << c.y;
        EXPECT_EQ(s.y, c.sy) << c.x << "," << c.y;
    }
}

TEST_F(AutoMap, TheRightButtonOffersAnnotatingOnlyOnVisitedSquares) {
    walk();
    frmAutoMapForm& w = open();
    const vb::Integer rows = gudtLevelHeader.Rows;
    auto centre = [&](vb::Integer x, vb::Integer y) {
        return std::pair<vb::Single, vb::Single>((x - 1) * 14 + 7, (rows - y) * 14 + 7);
    };
    auto [vx, vy] = centre(17, 18);
    w.picMaze_MouseDown(vb::vbRightButton, 0, vx, vy);
    EXPECT_EQ(w.selectedX(), 17);
    EXPECT_EQ(w.selectedY(), 18);
    EXPECT_TRUE(frmMain->AutomapWindowBase(1).Enabled());
    auto [sx, sy] = centre(18, 18);
    w.picMaze_MouseDown(vb::vbRightButton, 0, sx, sy);
    EXPECT_FALSE(frmMain->AutomapWindowBase(1).Enabled()) << "seen, never visited";
    for (vb::Integer i = 2; i <= 4; ++i) EXPECT_FALSE(frmMain->AutomapWindowBase(i).Enabled());
    EXPECT_TRUE(frmMain->AutomapWindowBase(0).Enabled());
}

TEST_F(AutoMap, DoubleClicksToggleTheFullAndTheReducedSize) {
    frmAutoMapForm& w = open();
    const double tx = vb::Screen.TwipsPerPixelX(), ty = vb::Screen.TwipsPerPixelY();
    w.picMaze_DblClick();
    EXPECT_EQ(w.Tag(), "M");
    EXPECT_NEAR(w.Width() / tx, w.picMaze.Width() / tx + 40, 1);
    w.picMaze_DblClick();
    EXPECT_EQ(w.Tag(), "");
    EXPECT_NEAR(w.Width() / tx, 458 / 2.25, 1);
    EXPECT_NEAR(w.Height() / ty, 493 / 2.25, 1);
    // A click on the frame and a double click on the window's background, left of the frame in
    // the full size, toggle it too.
    vb::testing::click(w.picPicture);
    EXPECT_EQ(w.Tag(), "M");
    ASSERT_GT(w.picPicture.Left(), 10);
    vb::testing::dblClickForm(w, 5, 100);
    EXPECT_EQ(w.Tag(), "");
}

TEST_F(AutoMap, TheWindowIsNeverSmallerThanAQuarterOfItsFullSize) {
    frmAutoMapForm& w = open();
    const double tx = vb::Screen.TwipsPerPixelX(), ty = vb::Screen.TwipsPerPixelY();
    w.setWidth(static_cast<vb::Single>(40 * tx));
    EXPECT_NEAR(w.Width() / tx, 458 / 4.0, 1);
    w.Move(w.Left(), w.Top(), static_cast<vb::Single>(300 * tx), static_cast<vb::Single>(30 * ty));
    EXPECT_NEAR(w.Width() / tx, 300, 1) << "a width above the floor stays";
    EXPECT_NEAR(w.Height() / ty, 493 / 4.0, 1);
}

// A window narrower and lower than the map shows the leader's square, or the middle of the level
// while the party is lost, near the middle of the frame stretched over it.
TEST_F(AutoMap, ANarrowWindowCentresTheLeadersSquareOrWhenLostTheMiddleOfTheLevel) {
    // A level of 9 x 9, whose middle lies half a square off the grid.
    kelmazCloseMazeFiles();
    mazeimage::Maze maze;
    maze.levels = {mazeimage::Level::blank(9, 9, 1)};
    std::ofstream(vb::hostPath(gsBasePath + "DATA\\") + "KDATA11.KEL", std::ios::binary | std::ios::trunc)
        << mazeimage::packMaze(maze);
    kelCreateAutoMapFile();
    kelCreateMazeMirrorFile();
    member(0).X = 2;
    member(0).Y = 3;
    ASSERT_TRUE(kelmazLoadLevel(0));
    frmAutoMapForm& w = open();
    struct Case {
        vb::Integer lost;
        vb::Single size;       // the window's width and height in twips
        vb::Single left, top;  // the map's place in the frame, in twips
    };
    // Across: (size - 150) / 2 less c x 15, c = (X - 1) x 14 + 3.75, or (9 / 2 - 1) x 14 + 3.75
    // while lost. Down: the frame starts below the bar and the labels, and the map's square stands
    // in the middle of the frame's part in the window: half of it less c x 15, c = (rows - Y) x 14 +
    // 3.75, or 9 / 2 x 14 + 3.75 while lost.
    const Case cases[] = {{0, 3000, 1425 - 266, 1316}, {-1, 3300, 1575 - 791, 1001}};
    for (const Case& c : cases) {
        member(0).LostFlags(1) = c.lost;
        w.Move(w.Left(), w.Top(), c.size, c.size);
        EXPECT_EQ(w.picPicture.Left(), 0) << c.size;
        EXPECT_EQ(w.picMaze.Left(), c.left) << c.size;
        EXPECT_GE(w.picPicture.Top(), w.lblInfo.Top() + w.lblInfo.Height()) << c.size;
        EXPECT_EQ(w.picPicture.Top() + w.picPicture.Height(), w.ScaleHeight()) << c.size;
        EXPECT_EQ(w.picMaze.Top(), std::nearbyint((w.picPicture.Height() - 2) * 15 / 2) - c.top) << c.size;
    }
}

// While the map is shifted inside the frame, the coordinates read-out stays in the part of the map
// the window shows.
TEST_F(AutoMap, TheReadOutStaysInsideTheShownPartOfAShiftedMap) {
    frmAutoMapForm& w = open();
    w.Move(w.Left(), w.Top(), 3000, 3000);
    const double tx = vb::Screen.TwipsPerPixelX(), ty = vb::Screen.TwipsPerPixelY();
    ASSERT_LT(w.picMaze.Left(), 0);
    ASSERT_LT(w.picMaze.Top(), 0);
    const double shownW =
        w.Width() -
        (2 * win32::GetSystemMetrics(win32::SM_CXDLGFRAME) + win32::GetSystemMetrics(win32::SM_CXFRAME)) * tx;
    const double shownH =
        w.Height() - (win32::GetSystemMetrics(win32::SM_CYCAPTION) + 2 * win32::GetSystemMetrics(win32::SM_CYDLGFRAME) +
                      win32::GetSystemMetrics(win32::SM_CYFRAME)) *
                         ty;
    // The corners of the shown part, in pixels of the map.
    const double left = -w.picMaze.Left() / tx, top = -w.picMaze.Top() / ty;
    const double right = left + shownW / tx, bottom = top + shownH / ty;
    struct Spot {
        double x, y;
    };
    for (const Spot& p : {Spot{left + 1, top + 1}, Spot{right - 2, bottom - 2}, Spot{right - 2, top + 1}}) {
        w.picMaze_MouseDown(vb::vbLeftButton, 0, static_cast<vb::Single>(p.x), static_cast<vb::Single>(p.y));
        const vb::Label& l = w.lblCoords;
        EXPECT_TRUE(l.Visible());
        EXPECT_GE(l.Left(), -w.picMaze.Left()) << p.x << "," << p.y;
        EXPECT_GE(l.Top(), -w.picMaze.Top()) << p.x << "," << p.y;
        EXPECT_LE(w.picMaze.Left() + l.Left() + l.Width(), shownW + 0.5) << p.x << "," << p.y;
        EXPECT_LE(w.picMaze.Top() + l.Top() + l.Height(), shownH + 0.5) << p.x << "," << p.y;
        w.picMaze_MouseUp(vb::vbLeftButton, 0, 0, 0);
        EXPECT_FALSE(l.Visible());
    }
}

TEST_F(AutoMap, ItsHelpPageNamesEveryControl) {
    test::expectPageNamesEveryControl(help::loadHelpFile(vb::App::HelpFile()), open());
}

TEST_F(AutoMap, F1OpensThePagesOfTheAutomapAndTheObjectsWindow) {
    struct Case {
        vb::Form* window;
        vb::Long page;
    };
    for (Case c : {Case{&open(), help_contexts::kAutomap}, Case{&*frmCharStat3, help_contexts::kObjects}}) {
        SCOPED_TRACE(c.page);
        c.window->Show();
        c.window->SetFocus();
        vb::testing::key(*c.window, vb::vbKeyF1, 0);
        EXPECT_EQ(help::shownContext(), c.page);
        win32::WinHelpA(0, vb::App::HelpFile(), win32::HELP_QUIT, 0);
    }
}

}  // namespace
}  // namespace keldar::test
