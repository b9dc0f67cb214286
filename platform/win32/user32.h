#pragma once
// The window functions of Windows' user32 on this program's own windows: window
// handles, rectangles, system metrics, messages, window procedures (subclassing), the system menu,
// topmost windows and starting a program.
//
// Handles are small numbers that fit the 32-bit fields the game keeps them in; 0 is no window.
// A window procedure receives the messages the layer translates from the window system by their
// Windows numbers: WM_ACTIVATE when the frame is activated (wParam WA_CLICKACTIVE when by a mouse
// click, the minimized flag in the high word), WM_ERASEBKGND and WM_PAINT when the MDI client
// paints, and whatever SendMessageA sends.
#include <QImage>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/vb/types.h"
#include "platform/win32/surface.h"

class QWidget;

namespace win32 {

using vb::Integer;
using vb::Long;
using HMENU = std::intptr_t;
using LRESULT = Long;
using WNDPROC = Long (*)(Long hwnd, Long msg, Long wParam, Long lParam);

struct RECT {
    Long Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct POINTAPI {
    Long X = 0, Y = 0;
};

// Messages.
constexpr Long WM_ACTIVATE = 6;
constexpr Long WM_SETREDRAW = 11;
constexpr Long WM_PAINT = 15;
constexpr Long WM_CLOSE = 16;
constexpr Long WM_ERASEBKGND = 20;
constexpr Long WM_SYSCOMMAND = 274;
constexpr Long WA_INACTIVE = 0;
constexpr Long WA_ACTIVE = 1;
constexpr Long WA_CLICKACTIVE = 2;
// System commands.
constexpr Long SC_SIZE = 61440;
constexpr Long SC_MOVE = 61456;
constexpr Long SC_MINIMIZE = 61472;
constexpr Long SC_MAXIMIZE = 61488;
constexpr Long SC_CLOSE = 61536;
constexpr Long SC_RESTORE = 61728;
constexpr Long SC_SCREENSAVE = 61760;
// SetWindowLongA.
constexpr Integer GWL_WNDPROC = -4;
// GetWindow.
constexpr Long GW_HWNDNEXT = 2;
constexpr Long GW_CHILD = 5;
// System metrics.
constexpr Long SM_CXSCREEN = 0;
constexpr Long SM_CYSCREEN = 1;
constexpr Long SM_CXVSCROLL = 2;
constexpr Long SM_CYHSCROLL = 3;
constexpr Long SM_CYCAPTION = 4;
constexpr Long SM_CXBORDER = 5;
constexpr Long SM_CYBORDER = 6;
constexpr Long SM_CXDLGFRAME = 7;
constexpr Long SM_CYDLGFRAME = 8;
constexpr Long SM_CYVTHUMB = 9;
constexpr Long SM_CXHTHUMB = 10;
constexpr Long SM_CXICON = 11;
constexpr Long SM_CYICON = 12;
constexpr Long SM_CXCURSOR = 13;
constexpr Long SM_CYCURSOR = 14;
constexpr Long SM_CYMENU = 15;
constexpr Long SM_CXFULLSCREEN = 16;
constexpr Long SM_CYFULLSCREEN = 17;
constexpr Long SM_CYVSCROLL = 20;
constexpr Long SM_CXHSCROLL = 21;
constexpr Long SM_CXFRAME = 32;
constexpr Long SM_CYFRAME = 33;
// SetWindowPos.
constexpr Long HWND_TOP = 0;
constexpr Long HWND_BOTTOM = 1;
constexpr Long HWND_TOPMOST = -1;
constexpr Long HWND_NOTOPMOST = -2;
constexpr Long SWP_NOSIZE = 0x1;
constexpr Long SWP_NOMOVE = 0x2;
constexpr Long SWP_NOZORDER = 0x4;
constexpr Long SWP_NOACTIVATE = 0x10;
constexpr Long SWP_SHOWWINDOW = 0x40;
constexpr Long SWP_HIDEWINDOW = 0x80;
// RemoveMenu.
constexpr Long MF_BYCOMMAND = 0;
constexpr Long MF_BYPOSITION = 0x400;
// ShowWindow / WinExec.
constexpr Integer SW_HIDE = 0;
constexpr Integer SW_SHOWNORMAL = 1;
constexpr Integer SW_SHOWMINIMIZED = 2;
constexpr Integer SW_SHOWMAXIMIZED = 3;

// --- Window handles ---
// The handle of a widget (its window), given once and kept while the widget lives.
HWND hwndOf(const QWidget* w);
QWidget* widgetOf(HWND hwnd);
// Describes one of our windows: the widget with its frame (outer) and its client area, the surface
// its device context draws on, and its first child window.
struct WindowInfo {
    QPointer<QWidget> outer;
    QPointer<QWidget> client;
    // The window's own device context (its client surface), or none.
    std::function<HDC()> ownDC;
    HWND firstChild = 0;
    // The window's rectangle on the screen, frame included (default: the outer widget's).
    std::function<QRect()> windowRect;
    // What the window shows, frame included (GetWindowDC; default: a grab of the outer widget).
    std::function<QImage()> grabWindow;
};
HWND registerWindow(const WindowInfo& info);
void updateWindow(HWND hwnd, const WindowInfo& info);
void unregisterWindow(HWND hwnd);
bool IsWindow(HWND hwnd);

// --- Rectangles and metrics (pixels) ---
Long GetClientRect(HWND hwnd, RECT& rect);
Long GetWindowRect(HWND hwnd, RECT& rect);
Long ClientToScreen(HWND hwnd, POINTAPI& point);
Long ScreenToClient(HWND hwnd, POINTAPI& point);
HWND GetWindow(HWND hwnd, Long relation);
Long GetSystemMetrics(Long index);

// --- Device contexts of windows ---
// The window's own device context: its client surface, with its font and colours.
HDC GetDC(HWND hwnd);
// A context on a picture of the whole window, frame included, as it shows now.
HDC GetWindowDC(HWND hwnd);
Long ReleaseDC(HWND hwnd, HDC dc);

// --- Messages and window procedures ---
// A procedure as a 32-bit number for SetWindowLongA (the language's AddressOf).
Long AddressOf(WNDPROC proc);
// GWL_WNDPROC: gives the window a new window procedure and returns the one it replaced (the
// layer's own default procedure is a positive number too). Any other index raises.
Long SetWindowLongA(HWND hwnd, Integer index, Long newValue);
// Calls a window procedure: one given by AddressOf, or the layer's default handling.
LRESULT CallWindowProcA(Long proc, HWND hwnd, Long msg, Long wParam, Long lParam);
// Sends a message to the window's procedure. The default handling knows WM_SETREDRAW, WM_PAINT,
// WM_ERASEBKGND, WM_ACTIVATE, WM_CLOSE and WM_SYSCOMMAND (minimize, maximize, restore, close,
// screen saver); any other message raises, naming it.
LRESULT SendMessageA(HWND hwnd, Long msg, Long wParam, Long lParam);
// The default handling of a message (what the Windows window procedure would have done).
LRESULT DefaultWindowProc(HWND hwnd, Long msg, Long wParam, Long lParam);
// Delivers a message from the window system to the window's procedure chain (the layer's side).
LRESULT deliverMessage(HWND hwnd, Long msg, Long wParam, Long lParam);
bool isSubclassed(HWND hwnd);
// Called by the default handling of WM_PAINT and WM_ERASEBKGND on a window (the layer's side).
void setPaintHandlers(HWND hwnd, std::function<void()> erase, std::function<void()> paint);

// --- The system menu ---
HMENU GetSystemMenu(HWND hwnd, Long revert);
// Removes an entry by position (MF_BYPOSITION) or by command (MF_BYCOMMAND); removing SC_CLOSE
// takes the window's close button away. 0 when there is no such entry.
Long RemoveMenu(HMENU menu, Long position, Long flags);
Long GetMenuItemCount(HMENU menu);
// The commands of the menu's entries, 0 for separators (tests).
std::vector<Long> systemMenuCommands(HMENU menu);

// --- Placement ---
// HWND_TOPMOST / HWND_NOTOPMOST keep a top-level window above the others or release it; with
// SWP_NOMOVE and SWP_NOSIZE only the stacking changes.
Long SetWindowPos(HWND hwnd, Long insertAfter, Long x, Long y, Long cx, Long cy, Long flags);
bool isTopmost(HWND hwnd);

// --- Starting a program ---
// Starts a program (a game path or a host path) with its arguments without waiting for it, never
// through a shell (process.h has the starter that waits). The language's results: above 31 when
// started, 2 when the file is missing, 11 when it cannot be started.
Long WinExec(const std::string& program, const std::vector<std::string>& arguments,
             Integer showCommand = SW_SHOWNORMAL);

}  // namespace win32
