// The window functions on our windows: rectangles and metrics in pixels, messages, the system
// menu, topmost windows and starting a program from an argument list.
#include <unistd.h>
#include <QApplication>

#include <filesystem>
#include <fstream>

#include "platform/win32/gdi.h"
#include "platform/win32/user32.h"
#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

// At 15 twips a pixel the inside is 200 by 100 pixels.
const vb::FormDesign kChild = vb::childForm("frmPlace", "Place", 3000, 1500).at(1500, 750).fixedSingle();
class frmPlaceForm : public vb::Form {
public:
    frmPlaceForm() : vb::Form(kChild) {}
};
vb::DefaultForm<frmPlaceForm> frmPlace;

const vb::FormDesign kNotice = vb::form("frmTopmostInfo", "Combat Paused...", 3600, 1050).fixedDialog().noControlBox();
class frmTopmostInfoForm : public vb::Form {
public:
    frmTopmostInfoForm() : vb::Form(kNotice) {}
};
vb::DefaultForm<frmTopmostInfoForm> frmTopmostInfo;

TEST_F(FormsTest, WindowRectanglesAreInPixels) {
    auto& f = *frmPlace;
    win32::HWND h = f.hWnd();
    win32::RECT client, window;
    ASSERT_EQ(win32::GetClientRect(h, client), 1);
    EXPECT_EQ(client.Right, 200);
    EXPECT_EQ(client.Bottom, 100);
    ASSERT_EQ(win32::GetWindowRect(h, window), 1);
    EXPECT_EQ(window.Right - window.Left, 208);  // 4-pixel borders
    // 100 inside, 19 of caption and two 4-pixel borders make 127.
    EXPECT_EQ(window.Bottom - window.Top, 127);  // and a 19-pixel caption
    win32::POINTAPI p{0, 0};
    win32::ClientToScreen(h, p);
    EXPECT_EQ(p.X - window.Left, 4);
    EXPECT_EQ(p.Y - window.Top, 23);
    EXPECT_EQ(win32::GetSystemMetrics(win32::SM_CYCAPTION), 19);
    EXPECT_EQ(win32::GetSystemMetrics(win32::SM_CYFRAME), 4);
    EXPECT_EQ(win32::GetSystemMetrics(win32::SM_CXSCREEN), 1024);
    EXPECT_GT(win32::GetSystemMetrics(win32::SM_CXVSCROLL), 0);
    EXPECT_THROW(win32::GetSystemMetrics(999), vb::Error);
    // A handle of zero is answered with 0, unlike the unknown metric above, which throws.
    win32::RECT none;
    EXPECT_EQ(win32::GetClientRect(0, none), 0);
}

TEST_F(FormsTest, MessagesTheWindowsDoNotKnowFailLoudly) {
    auto& f = *frmPlace;
    win32::HWND h = f.hWnd();
    // A wParam of 0 stops the widget's updates and 1 resumes them; without the second call the
    // window would stay frozen.
    EXPECT_EQ(win32::SendMessageA(h, win32::WM_SETREDRAW, 0, 0), 0);
    EXPECT_FALSE(f.windowWidget()->updatesEnabled());
    win32::SendMessageA(h, win32::WM_SETREDRAW, 1, 0);
    EXPECT_TRUE(f.windowWidget()->updatesEnabled());
    // An unhandled message or window-long index throws, so it can't be mistaken for an ordinary
    // answer of 0.
    EXPECT_THROW(win32::SendMessageA(h, 0x0401, 0, 0), vb::Error);
    EXPECT_THROW(win32::SetWindowLongA(h, -16, 0), vb::Error);
    // The window's own device context draws on its persistent image.
    win32::HDC dc = win32::GetDC(h);
    ASSERT_NE(dc, 0);
    EXPECT_EQ(win32::surfaceOf(dc), &f.surface());
    EXPECT_EQ(win32::ReleaseDC(h, dc), 1);
    // The window's whole picture, frame included.
    win32::HDC wdc = win32::GetWindowDC(h);
    ASSERT_NE(wdc, 0);
    EXPECT_EQ(win32::surfaceOf(wdc)->image.width(), 208);
    win32::ReleaseDC(h, wdc);
    // Releasing ends the context's surface, so a pointer from surfaceOf must not be kept past
    // ReleaseDC.
    EXPECT_EQ(win32::surfaceOf(wdc), nullptr);
}

TEST_F(FormsTest, TheSystemMenuLosesItsCloseEntry) {
    auto& f = *frmPlace;
    win32::HMENU menu = win32::GetSystemMenu(f.hWnd(), 0);
    ASSERT_NE(menu, 0);
    EXPECT_EQ(win32::GetMenuItemCount(menu), 7);
    // Positions count from 0: Restore, Move, Size, Minimize and Maximize are 0 to 4, the separator
    // 5 and Close 6. Close is then removed by its command, which does not depend on the shifted
    // positions.
    EXPECT_EQ(win32::RemoveMenu(menu, 5, win32::MF_BYPOSITION), 1);  // the separator above Close
    EXPECT_EQ(win32::RemoveMenu(menu, win32::SC_CLOSE, win32::MF_BYCOMMAND), 1);
    EXPECT_EQ(win32::systemMenuCommands(menu), (std::vector<vb::Long>{win32::SC_RESTORE, win32::SC_MOVE, win32::SC_SIZE,
                                                                      win32::SC_MINIMIZE, win32::SC_MAXIMIZE}));
    // Removing the entry also takes the close button from the real window; a second removal finds
    // nothing and answers 0.
    EXPECT_FALSE(f.windowWidget()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(win32::RemoveMenu(menu, win32::SC_CLOSE, win32::MF_BYCOMMAND), 0);
}

TEST_F(FormsTest, ANoticeCanBeMadeTopmost) {
    auto& n = *frmTopmostInfo;
    n.Show();
    win32::HWND h = n.hWnd();
    // SWP_NOMOVE and SWP_NOSIZE make the four zeros count for nothing.
    EXPECT_EQ(win32::SetWindowPos(h, win32::HWND_TOPMOST, 0, 0, 0, 0, win32::SWP_NOMOVE | win32::SWP_NOSIZE), 1);
    EXPECT_TRUE(win32::isTopmost(h));
    EXPECT_TRUE(n.windowWidget()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(n.Visible());
    // This dialog has 3-pixel borders: 3600 + 2 * 3 * 15 = 3690.
    EXPECT_EQ(n.Width(), 3600 + 6 * 15);  // place and size untouched
}

TEST_F(FormsTest, StartingAProgramAnswersAsWindowsDoes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("keldar-winexec-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path tool = dir / "tool", plain = dir / "plain";
    {
        // The block closes both streams before anything is started: the text must be written out,
        // and Linux refuses to run a file still open for writing.
        std::ofstream s(tool);
        s << "#!/bin/sh\nexit 0\n";
        std::ofstream t(plain);
        t << "not a program\n";
    }
    fs::permissions(tool, fs::perms::owner_all);
    // A game path with "\" is a path like any other; the arguments go as they are.
    EXPECT_GT(win32::WinExec(tool.string(), {"C:\\GAMES\\KGRAPH32.DLL", "a b; c"}), 31);
    // Answers up to 31 are errors: 2 for a file that is not there, 11 for one that is no program.
    EXPECT_EQ(win32::WinExec((dir / "missing").string(), {}), 2);
    EXPECT_EQ(win32::WinExec(plain.string(), {}), 11);
    fs::remove_all(dir);
}

}  // namespace
