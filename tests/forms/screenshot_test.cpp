// A picture of the main window as the game shows it: the tiled client area with two child windows
// standing in it. KELDAR_SCREENSHOT=<file.png> also writes the picture (and, on an X display,
// a shot of the whole screen beside it).
#include <QMdiArea>
#include <QProcess>

#include <cstdlib>

#include "platform/win32/user32.h"
#include "shell/subclassing.h"
#include "tests/forms/forms_fixture.h"
#include "tests/forms/main_frame.h"

namespace {

using keldar::test::FormsTest;

vb::DefaultForm<keldar::test::TestMainFrame> frmMain;
vb::DefaultForm<keldar::test::TestSheet> frmCharStat1;
vb::DefaultForm<keldar::test::TestMessages> frmCharStat4;

TEST_F(FormsTest, TheMainWindowShowsItsTiledClientAndChildWindows) {
    keldar::mcolHookedWindows.clear();
    keldar::mbSubclassFailed = false;
    auto& m = *frmMain;
    m.picPalette.setPicture(keldar::test::testTile());
    vb::Long frame = static_cast<vb::Long>(m.hWnd());
    vb::Long client = static_cast<vb::Long>(win32::GetWindow(frame, win32::GW_CHILD));
    keldar::HookhWnd(frame, "Main");
    keldar::HookhWnd(client, "MainChild");
    m.Show();
    m.windowWidget()->resize(800, 600);
    auto& sheet = *frmCharStat1;
    auto& messages = *frmCharStat4;
    dynamic_cast<vb::ListBox&>(messages.controlNamed("lstMessages")).AddItem("You enter the city.");
    vb::testing::flush();
    QImage shot = vb::testing::grab(m);
    if (const char* out = std::getenv("KELDAR_SCREENSHOT")) {
        shot.save(out);
        if (std::getenv("DISPLAY")) QProcess::execute("import", {"-window", "root", QString(out) + ".screen.png"});
    }

    QWidget* area = m.mdiArea();
    QPoint origin = static_cast<QMdiArea*>(area)->viewport()->mapTo(m.windowWidget(), QPoint(0, 0));
    // The client area's tiles, clear of the children: the left and right halves of each tile.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SCOPED_TRACE("tile " + std::to_string(col) + "," + std::to_string(row));
            QPoint at = origin + QPoint(col * 40, row * 30);
            EXPECT_EQ(shot.pixelColor(at + QPoint(5, 5)), QColor(0, 96, 0));
            EXPECT_EQ(shot.pixelColor(at + QPoint(25, 25)), QColor(128, 128, 0));
        }
    // The children where they were placed, with their own backgrounds.
    QPoint s = sheet.clientWidget()->mapTo(m.windowWidget(), QPoint(0, 0));
    EXPECT_EQ(s.x() - origin.x(), 6000 / 15 + 4);  // the client inside a 4-pixel border
    EXPECT_EQ(shot.pixelColor(s + QPoint(200, 150)), QColor(192, 192, 192));
    QPoint msg = messages.clientWidget()->mapTo(m.windowWidget(), QPoint(0, 0));
    EXPECT_EQ(shot.pixelColor(msg + QPoint(1, 1)), QColor(255, 255, 224));
    // The label's bold caption put dark pixels on the sheet.
    int dark = 0;
    for (int y = 8; y < 25; ++y)
        for (int x = 8; x < 140; ++x)
            if (shot.pixelColor(s + QPoint(x, y)).lightness() < 80) ++dark;
    EXPECT_GT(dark, 40);
    keldar::mcolHookedWindows.clear();
}

}  // namespace
