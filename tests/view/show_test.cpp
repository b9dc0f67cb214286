// A drawing as a whole: when it draws at all, the stretch onto the dungeon window's view box, the
// frame and the busy flag while it runs, the cases where the view is composed but not shown, and
// a failure in the middle.
#include <gtest/gtest.h>

#include <functional>

#include "characters/game_state.h"
#include "dungeon/windows/maze_view.h"
#include "monsters/room_groups.h"
#include "platform/win32/gdi.h"
#include "shell/drawing_surfaces.h"
#include "shell/window_layout.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "tests/view/view_fixture.h"

namespace keldar {
namespace {

// A marker colour for "no drawing reached this pixel". Its alpha is 0xFF because pixel() on an
// RGB32 image returns opaque values, and a marker with another alpha would never compare equal.
constexpr QRgb kUntouched = 0xFF123456;

class ViewShow : public test::ViewTest {
protected:
    void SetUp() override {
        test::ViewTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // setup would go on without surfaces.
        if (HasFatalFailure()) return;
        mazeimage::Level level = emptyLevel();
        // From (4, 4) facing north this door is the own front wall, slot 2. The east side of (3,
        // 4), set next, is the own left wall, slot 4. Together they call for left half picture 17.
        level.set(4, 4, SquareFlags::UpperDoor);
        level.set(3, 4, SquareFlags::RightWall);
        install(level);
        box.image = QImage(400, 400, QImage::Format_RGB32);
        box.image.fill(kUntouched);
        boxDC = win32::surfaceDC(&box);
        kelmazSetViewWindow(
            [this] {
                return ViewBox{static_cast<vb::Long>(boxDC), 400, 400};
            },
            [this](bool solid) {
                // The busy flag is copied at the moment of the call, so the tests can tell whether
                // the frame changed during the drawing or after it.
                frame.push_back({solid, gbMazeBusy});
            });
        ASSERT_TRUE(viewrig::standParty({1, 4, 4, 1}));
    }
    void TearDown() override {
        win32::releaseSurfaceDC(boxDC);
        test::ViewTest::TearDown();
    }
    static QImage& viewSurface() { return win32::surfaceOf(ghViewDC)->image; }
    // Samples two pixels only. That is enough because a shown view covers the whole box, so it
    // would overwrite both of them.
    bool boxUntouched() const { return box.image.pixel(201, 201) == kUntouched && box.image.pixel(0, 0) == kUntouched; }

    win32::Surface box;
    win32::HDC boxDC = 0;
    struct FrameCall {
        bool solid;
        bool busy;
        bool operator==(const FrameCall&) const = default;
    };
    std::vector<FrameCall> frame;
};

TEST_F(ViewShow, TheViewIsStretchedOntoTheWholeBoxWithTheFrameShownWhileItIsDrawn) {
    kelmazShowMaze();
    const QImage view = viewrig::composedView();
    EXPECT_EQ(giViewHalves(0), 17);
    for (QPoint p : {QPoint(0, 0), QPoint(70, 150), QPoint(99, 100), QPoint(100, 100), QPoint(199, 199)}) {
        SCOPED_TRACE(std::to_string(p.x()) + "," + std::to_string(p.y()));
        // At twice the size, view pixel p fills box pixels 2p and 2p + 1 in each direction: (99,
        // 100) goes to (198, 200) and (199, 201). The points at x 99 and 100 lie on either side of
        // the seam between the half pictures.
        for (int d : {0, 1}) EXPECT_EQ(box.image.pixel(2 * p.x() + d, 2 * p.y() + d), view.pixel(p));
    }
    EXPECT_EQ(box.image.pixel(399, 399), view.pixel(199, 199));
    EXPECT_EQ(frame, (std::vector<FrameCall>{{true, true}, {false, true}}));
    EXPECT_FALSE(gbMazeBusy);
    EXPECT_EQ(errorLog(), "");
}

TEST_F(ViewShow, NothingIsDrawnInTheCityOrWhileTheLeaderIsNotAlive) {
    struct Case {
        const char* name;
        vb::Integer level, status;
    } cases[] = {{"in the city", 0, 0}, {"dead", 1, 1}, {"stoned", 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewSurface().fill(kUntouched);
        // A value that filling the slots would clear or replace, so finding it afterwards proves
        // that the drawing stopped before that step.
        giViewSlots(2) = 99;
        gudtCharacters(0).DungeonLevel = c.level;
        gudtCharacters(0).Status = c.status;
        // Set beforehand so that the check for false below shows that the early way out clears the
        // flag too, and not just that it was never set.
        gbMazeBusy = true;
        frame.clear();
        kelmazShowMaze();
        EXPECT_EQ(viewSurface().pixel(100, 100), kUntouched);
        EXPECT_EQ(giViewSlots(2), 99) << "the slots stay as the last drawing left them";
        EXPECT_TRUE(boxUntouched());
        EXPECT_TRUE(frame.empty());
        EXPECT_FALSE(gbMazeBusy);
    }
}

TEST_F(ViewShow, TheViewIsComposedButNotShownForADeadActorOrTheFinalAdversary) {
    gudtMonsters.ReDim(0, 1);
    gudtMonsters(1).Code = 277;
    // Adds party member 1 to act, so that the acting character can be dead while the leader,
    // member 0, stays alive. A dead leader would stop the drawing before anything is composed.
    gudtCharacters.ReDimPreserve(1);
    struct Case {
        const char* name;
        vb::Integer actingStatus;
        vb::Integer monster, count;
        bool shown;
    } cases[] = {
        {"the acting character is dead", 1, -1, 0, false},
        {"the room's first group is the final adversary", 0, 1, 2, false},
        {"the final adversary's group is empty", 0, 1, 0, true},
        {"another monster", 0, 0, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewSurface().fill(kUntouched);
        box.image.fill(kUntouched);
        giActiveChar = 1;
        gudtCharacters(1).Status = c.actingStatus;
        // MonsterIndex points into gudtMonsters, where entry 1 has code 277. With Count 2 that
        // group keeps the view from being shown. With Count 0 the same index does not, so code and
        // count both matter.
        gudtRoomGroups(0).MonsterIndex = c.monster;
        gudtRoomGroups(0).Count = c.count;
        kelmazShowMaze();
        EXPECT_NE(viewSurface().pixel(100, 100), kUntouched) << "composed";
        EXPECT_EQ(!boxUntouched(), c.shown);
        EXPECT_FALSE(gbMazeBusy);
    }
}

TEST_F(ViewShow, AFailureIsReportedAndLeavesTheFrameAndTheBusyFlagSet) {
    // The bad index is met only after the frame has been turned solid. That is why one frame call
    // is recorded, the closing one is missing, and the box keeps its marker colour.
    giActiveChar = 3;  // no such party member
    kelmazShowMaze();
    EXPECT_NE(errorLog().find("Error 'Subscript out of range' occurred in MAZEMOD:kelmazShowMaze."), std::string::npos)
        << errorLog();
    EXPECT_TRUE(boxUntouched());
    EXPECT_EQ(frame, (std::vector<FrameCall>{{true, true}}));
    EXPECT_TRUE(gbMazeBusy);
}

}  // namespace
}  // namespace keldar
