// The main window's window procedure: its client window's background is never erased and gets its
// tiles after each painting, the screen saver minimizes the frame, unhooking gives the previous
// procedures back, and after an error every message passes straight on.
#include "shell/subclassing.h"
#include "platform/win32/gdi.h"
#include "platform/win32/user32.h"
#include "tests/forms/forms_fixture.h"
#include "tests/forms/main_frame.h"

namespace {

using keldar::test::FormsTest;
using keldar::test::TestMainFrame;

vb::DefaultForm<TestMainFrame> frmMain;

class SubclassingTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        keldar::mcolHookedWindows.clear();
        keldar::mbSubclassFailed = false;
        frmMain->picPalette.setPicture(keldar::test::testTile());
        frame = static_cast<vb::Long>(frmMain->hWnd());
        client = static_cast<vb::Long>(win32::GetWindow(frame, win32::GW_CHILD));
    }
    void TearDown() override {
        keldar::mcolHookedWindows.clear();
        keldar::mbSubclassFailed = false;
        FormsTest::TearDown();
    }
    void hook() {
        ASSERT_TRUE(keldar::HookhWnd(frame, "Main"));
        ASSERT_TRUE(keldar::HookhWnd(client, "MainChild"));
    }
    // Marks a pixel of the client window's background and tells whether it is still there.
    void mark() { frmMain->clientSurface().image.setPixelColor(3, 3, QColor(255, 0, 255)); }
    bool marked() { return frmMain->clientSurface().image.pixelColor(3, 3) == QColor(255, 0, 255); }
    vb::Long frame = 0, client = 0;
};

TEST_F(SubclassingTest, TheClientIsTiledAfterPaintingAndNeverErased) {
    hook();
    frmMain->Show();
    EXPECT_EQ(client, static_cast<vb::Long>(frmMain->clientHWnd()));
    mark();
    EXPECT_EQ(win32::SendMessageA(client, win32::WM_ERASEBKGND, 0, 0), 0);
    EXPECT_TRUE(marked());
    win32::SendMessageA(client, win32::WM_PAINT, 0, 0);
    const QImage& bg = frmMain->clientSurface().image;
    EXPECT_EQ(bg.pixelColor(3, 3), QColor(0, 96, 0));      // the tile's left half
    EXPECT_EQ(bg.pixelColor(25, 3), QColor(128, 128, 0));  // its right half
    EXPECT_EQ(bg.pixelColor(43, 33), QColor(0, 96, 0));    // the next tile, one row down

    // Unhooked, the client erases its background again.
    EXPECT_EQ(keldar::UnhookhWnd(frame, "Main"), win32::AddressOf(&keldar::WindowProc));
    EXPECT_EQ(keldar::UnhookhWnd(client, "MainChild"), win32::AddressOf(&keldar::WindowProc));
    EXPECT_TRUE(keldar::mcolHookedWindows.empty());
    mark();
    win32::SendMessageA(client, win32::WM_ERASEBKGND, 0, 0);
    EXPECT_FALSE(marked());
}

TEST_F(SubclassingTest, TheScreenSaverMinimizesTheFrameAndStillStarts) {
    hook();
    frmMain->Show();
    EXPECT_EQ(win32::SendMessageA(frame, win32::WM_SYSCOMMAND, win32::SC_SCREENSAVE, 0), 0);
    EXPECT_EQ(frmMain->WindowState(), vb::vbMinimized);
    // Activation, by click or not, passes on to the frame's own procedure.
    EXPECT_EQ(win32::SendMessageA(frame, win32::WM_ACTIVATE, win32::WA_CLICKACTIVE, 0), 0);
    EXPECT_EQ(win32::SendMessageA(frame, win32::WM_ACTIVATE, win32::WA_ACTIVE, 0), 0);
    EXPECT_FALSE(keldar::mbSubclassFailed);
}

TEST_F(SubclassingTest, UnhookingAnUnknownNameOrAStoredProcedureOfZeroChangesNothing) {
    hook();
    EXPECT_EQ(keldar::UnhookhWnd(frame, "Nothing"), 0);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt,
              "Error 'Invalid procedure call or argument' occurred in (KELDAR2)modMessages:UnhookhWnd!");
    EXPECT_EQ(dialogs->shown[0].buttons, vb::vbOKOnly);
    EXPECT_EQ(keldar::mcolHookedWindows.size(), 2u);
    keldar::mcolHookedWindows[0].SubClassAddress = 0;
    EXPECT_EQ(keldar::UnhookhWnd(frame, "Main"), 0);
    EXPECT_EQ(keldar::mcolHookedWindows.size(), 2u);
    EXPECT_TRUE(win32::isSubclassed(frame));
    // A name in use is refused (after the procedure was replaced).
    vb::Long other = client;
    EXPECT_THROW(keldar::HookhWnd(other, "MAIN"), vb::Error);
}

TEST_F(SubclassingTest, AfterAnErrorEveryMessagePassesStraightOn) {
    hook();
    // The frame's entry is gone, so the lookup of its previous procedure fails.
    keldar::mcolHookedWindows.erase(keldar::mcolHookedWindows.begin());
    keldar::WindowProc(frame, win32::WM_ACTIVATE, win32::WA_ACTIVE, 0);
    EXPECT_TRUE(keldar::mbSubclassFailed);
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].prompt,
              "Error 'Invalid procedure call or argument' occurred in (KELDAR2)modMessages:WindowProc!");
    // The client's messages now go unchanged to its previous procedure: it erases again.
    mark();
    win32::SendMessageA(client, win32::WM_ERASEBKGND, 0, 0);
    EXPECT_FALSE(marked());
    EXPECT_EQ(dialogs->shown.size(), 1u);
}

}  // namespace
