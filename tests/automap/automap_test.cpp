// The automap window over a small automap file: the plot, the party marker, blinking, the level
// bar, the information line and the right-button menu.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>

#include "charwindows/frmCharStat3.h"
#include "dungeon/automap_file.h"
#include "dungeon/automap_window.h"
#include "dungeon/frmAutoMap.h"
#include "platform/forms/testing.h"
#include "platform/help/winhelp.h"
#include "platform/vb/files.h"
#include "shell/drawing_surfaces.h"
#include "shell/help_contexts.h"
#include "startup/globals.h"
#include "tests/dungeon_window/dungeon_fixture.h"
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
        const QPoint square = origin + QPoint((member(0).X - 1) * 14 + 7, (gudtLevelHeader.Rows - member(0).Y) * 14 + 7);
        const QRect shown = frame.intersected(client);
        if (widthPx < 458) {
            EXPECT_NEAR(square.x(), shown.center().x(), 8);
        }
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
    auto centre = [&](vb::Integer x, vb::Integer y) { return std::pair<vb::Single, vb::Single>((x - 1) * 14 + 7, (rows - y) * 14 + 7); };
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
