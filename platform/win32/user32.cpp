/*
 * Emulates the Windows window calls on Qt widgets through one process-wide registry that maps
 * number handles to window records and widgets back to their handles. A window enters it by
 * explicit registration or when its handle is first asked for, and leaves when it is unregistered
 * or its widget is destroyed. Messages go through the procedure number stored with the window: a
 * number from AddressOf runs that function, while the default number ends in the built-in
 * handling, which acts on the widget. Most calls answer an unknown handle with 0, but the default
 * message handling raises.
 */
#include "platform/win32/user32.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <map>
#include <memory>

#include "platform/forms/screen.h"
#include "platform/vb/error.h"

namespace win32 {

namespace {

constexpr Long kDefaultProc = 1;
// Numbers for registered procedures start at 65536, well clear of kDefaultProc, so CallWindowProcA
// can tell the two kinds apart by value.
constexpr Long kFirstProc = 0x10000;
// The classic frame metrics the layer's window frames are drawn with.
constexpr Long kCaption = 19;
constexpr Long kFrame = 4;

struct Entry {
    WindowInfo info;
    Long proc = kDefaultProc;
    std::function<void()> erase, paint;
    std::vector<Long> systemMenu;
    bool topmost = false;
};

struct Registry {
    std::map<HWND, Entry> windows;
    std::map<const QWidget*, HWND> byWidget;
    HWND next = 0x1000;
    std::map<Long, WNDPROC> procs;
    Long nextProc = kFirstProc;
    std::map<HDC, bool> windowDCs;  // contexts on window pictures, released by ReleaseDC
};

Registry& reg() {
    static Registry* r = new Registry;  // outlives the widgets that unregister at exit
    return *r;
}

// The pointer stays good while other windows are added, since map nodes do not move; erasing this
// window ends it.
Entry* entry(HWND h) {
    auto it = reg().windows.find(h);
    return it == reg().windows.end() ? nullptr : &it->second;
}

// For callers that cannot go on without a widget: raises where entry() would give null, and also
// for a record whose widget is gone.
Entry& need(HWND h) {
    Entry* e = entry(h);
    if (!e || !e->info.outer) vb::raise(vb::errInvalidCall, "Invalid window handle " + std::to_string(h));
    return *e;
}

const std::vector<Long> kStandardSystemMenu = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE};

void watch(QWidget* w, HWND h) {
    QObject::connect(w, &QObject::destroyed, [h, w] {
        auto& r = reg();
        auto it = r.byWidget.find(w);
        // A widget unregistered and then asked for again has a newer handle, yet the older
        // connection still fires; comparing with h keeps it from removing the newer mapping. The
        // widget pointer is only a key here, as the widget is already being destroyed.
        if (it != r.byWidget.end() && it->second == h) r.byWidget.erase(it);
        r.windows.erase(h);
    });
}

QWidget* clientOf(const Entry& e) { return e.info.client ? e.info.client.data() : e.info.outer.data(); }

// Changing a window flag makes Qt hide the widget, so visibility and geometry are read beforehand
// and put back afterwards. A hidden widget stays hidden.
void reshow(QWidget* w, Qt::WindowType hint, bool on) {
    bool visible = w->isVisible();
    QRect g = w->geometry();
    w->setWindowFlag(hint, on);
    if (visible) {
        w->setGeometry(g);
        w->show();
    }
}

}  // namespace

// Registers an unknown widget on the spot as its own client area. Such a window has no ownDC, so
// GetDC gives 0 for it until updateWindow supplies one.
HWND hwndOf(const QWidget* w) {
    if (!w) return 0;
    auto& r = reg();
    auto it = r.byWidget.find(w);
    if (it != r.byWidget.end()) return it->second;
    WindowInfo info;
    info.outer = const_cast<QWidget*>(w);
    info.client = const_cast<QWidget*>(w);
    return registerWindow(info);
}

QWidget* widgetOf(HWND hwnd) {
    Entry* e = entry(hwnd);
    return e ? e->info.outer.data() : nullptr;
}

// Handles run 0x1000, 0x1004, 0x1008 and are not reused, so a stale handle finds no record instead
// of another window's. Without an outer widget a handle is still given, but IsWindow denies it
// until updateWindow brings the widget.
HWND registerWindow(const WindowInfo& info) {
    auto& r = reg();
    HWND h = r.next;
    r.next += 4;
    Entry e;
    e.info = info;
    e.systemMenu = kStandardSystemMenu;
    r.windows[h] = std::move(e);
    if (info.outer) {
        r.byWidget[info.outer.data()] = h;
        watch(info.outer.data(), h);
    }
    return h;
}

void updateWindow(HWND hwnd, const WindowInfo& info) {
    Entry* e = entry(hwnd);
    if (!e) return;
    if (e->info.outer != info.outer && info.outer) {
        reg().byWidget[info.outer.data()] = hwnd;
        watch(info.outer.data(), hwnd);
    }
    // Only the description changes; the window procedure, paint handlers, system menu and topmost
    // state stay with the handle.
    e->info = info;
}

void unregisterWindow(HWND hwnd) {
    auto& r = reg();
    auto it = r.windows.find(hwnd);
    if (it == r.windows.end()) return;
    if (it->second.info.outer) r.byWidget.erase(it->second.info.outer.data());
    r.windows.erase(it);
}

bool IsWindow(HWND hwnd) {
    Entry* e = entry(hwnd);
    return e && e->info.outer;
}

Long GetClientRect(HWND hwnd, RECT& rect) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    QWidget* c = clientOf(*e);
    rect = RECT{0, 0, c->width(), c->height()};
    return 1;
}

// A windowRect function has first say. Otherwise a top-level widget answers with its frame, and a
// child is mapped to the screen because its own geometry is relative to its parent.
Long GetWindowRect(HWND hwnd, RECT& rect) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    QRect g;
    if (e->info.windowRect) g = e->info.windowRect();
    else if (e->info.outer->isWindow()) g = e->info.outer->frameGeometry();
    else g = QRect(e->info.outer->mapToGlobal(QPoint(0, 0)), e->info.outer->size());
    // Right and Bottom lie one past the last pixel, as in Windows: left 100 and width 200 give
    // 300, where QRect::right() would say 299.
    rect = RECT{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    return 1;
}

Long ClientToScreen(HWND hwnd, POINTAPI& point) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    QPoint p = clientOf(*e)->mapToGlobal(QPoint(point.X, point.Y));
    point = POINTAPI{p.x(), p.y()};
    return 1;
}

Long ScreenToClient(HWND hwnd, POINTAPI& point) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    QPoint p = clientOf(*e)->mapFromGlobal(QPoint(point.X, point.Y));
    point = POINTAPI{p.x(), p.y()};
    return 1;
}

HWND GetWindow(HWND hwnd, Long relation) {
    Entry* e = entry(hwnd);
    if (!e) return 0;
    if (relation == GW_CHILD) return e->info.firstChild;
    vb::notHandled("GetWindow relation " + std::to_string(relation));
}

Long GetSystemMetrics(Long index) {
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN: return vb::Screen.widthPixels();
    case SM_CYSCREEN: return vb::Screen.heightPixels();
    // The caption is taken off the height: a 768-pixel screen gives 749.
    case SM_CYFULLSCREEN: return vb::Screen.heightPixels() - kCaption;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    case SM_CYCAPTION:
    case SM_CYMENU: return kCaption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return kFrame;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    default: vb::notHandled("GetSystemMetrics index " + std::to_string(index));
    }
}

HDC GetDC(HWND hwnd) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer || !e->info.ownDC) return 0;
    return e->info.ownDC();
}

// The context draws on a snapshot that it keeps alive itself, so drawing there does not reach the
// window. It is noted in windowDCs so that ReleaseDC can free it.
HDC GetWindowDC(HWND hwnd) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    auto s = std::make_shared<Surface>();
    QImage shot = e->info.grabWindow ? e->info.grabWindow() : e->info.outer->grab().toImage();
    s->image = shot.convertToFormat(QImage::Format_RGB32);
    HDC dc = surfaceDC(s);
    reg().windowDCs[dc] = true;
    return dc;
}

// Only snapshots from GetWindowDC are freed; a window's own context from GetDC is left as it is.
// The result is 1 for any nonzero handle.
Long ReleaseDC(HWND hwnd, HDC dc) {
    (void)hwnd;
    auto& r = reg();
    auto it = r.windowDCs.find(dc);
    if (it != r.windowDCs.end()) {
        releaseSurfaceDC(dc);
        r.windowDCs.erase(it);
    }
    return dc ? 1 : 0;
}

// The same function gets the same number each time, so repeated calls do not grow the table.
Long AddressOf(WNDPROC proc) {
    auto& r = reg();
    for (auto& [id, p] : r.procs)
        if (p == proc) return id;
    Long id = r.nextProc++;
    r.procs[id] = proc;
    return id;
}

Long SetWindowLongA(HWND hwnd, Integer index, Long newValue) {
    if (index != GWL_WNDPROC) vb::notHandled("SetWindowLongA index " + std::to_string(index));
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    // The first replacement returns 1, the default procedure's number; a subclass procedure hands
    // it to CallWindowProcA to pass messages on.
    Long old = e->proc;
    e->proc = newValue;
    return old;
}

LRESULT CallWindowProcA(Long proc, HWND hwnd, Long msg, Long wParam, Long lParam) {
    if (proc == kDefaultProc) return DefaultWindowProc(hwnd, msg, wParam, lParam);
    auto& r = reg();
    auto it = r.procs.find(proc);
    if (it == r.procs.end()) return 0;  // no procedure behind that number: nothing is done
    return it->second(static_cast<Long>(hwnd), msg, wParam, lParam);
}

LRESULT deliverMessage(HWND hwnd, Long msg, Long wParam, Long lParam) {
    Entry* e = entry(hwnd);
    if (!e) return 0;
    return CallWindowProcA(e->proc, hwnd, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, Long msg, Long wParam, Long lParam) {
    if (!IsWindow(hwnd)) return 0;
    return deliverMessage(hwnd, msg, wParam, lParam);
}

bool isSubclassed(HWND hwnd) {
    Entry* e = entry(hwnd);
    return e && e->proc != kDefaultProc;
}

void setPaintHandlers(HWND hwnd, std::function<void()> erase, std::function<void()> paint) {
    Entry* e = entry(hwnd);
    if (!e) return;
    e->erase = std::move(erase);
    e->paint = std::move(paint);
}

LRESULT DefaultWindowProc(HWND hwnd, Long msg, Long wParam, Long lParam) {
    (void)lParam;
    Entry& e = need(hwnd);
    QWidget* w = e.info.outer;
    switch (msg) {
    case WM_SETREDRAW:
        w->setUpdatesEnabled(wParam != 0);
        if (wParam != 0) w->update();
        return 0;
    case WM_PAINT:
        if (e.paint) e.paint();
        else w->update();
        return 0;
    case WM_ERASEBKGND:
        if (e.erase) e.erase();
        // Reports the background as erased even when no handler is set.
        return 1;
    case WM_ACTIVATE: return 0;
    case WM_CLOSE: w->close(); return 0;
    case WM_SYSCOMMAND:
        // Windows keeps the low four bits of the command for itself, so they are masked off: 61474
        // still counts as SC_MINIMIZE (61472).
        switch (wParam & 0xFFF0) {
        case SC_MINIMIZE: w->showMinimized(); return 0;
        case SC_MAXIMIZE: w->showMaximized(); return 0;
        case SC_RESTORE: w->showNormal(); return 0;
        case SC_CLOSE: w->close(); return 0;
        case SC_SCREENSAVE: return 0;  // no screen saver is started from here
        default: vb::notHandled("WM_SYSCOMMAND " + std::to_string(wParam));
        }
    default: vb::notHandled("window message " + std::to_string(msg));
    }
}

HMENU GetSystemMenu(HWND hwnd, Long revert) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    if (revert) {
        e->systemMenu = kStandardSystemMenu;
        QWidget* w = e->info.outer;
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w)) reshow(w, Qt::WindowCloseButtonHint, true);
        return 0;
    }
    // The menu handle is the window handle itself, which is why the menu functions look it up as a
    // window.
    return static_cast<HMENU>(hwnd);
}

// Later entries move up after a removal. In the standard menu of seven, position 6 is SC_CLOSE and
// 5 the separator, so taking 6 and then 5 removes both; after taking 5 first, SC_CLOSE sits at 5.
Long RemoveMenu(HMENU menu, Long position, Long flags) {
    Entry* e = entry(static_cast<HWND>(menu));
    if (!e) return 0;
    auto& items = e->systemMenu;
    Long removed = -1;
    if (flags & MF_BYPOSITION) {
        if (position < 0 || position >= static_cast<Long>(items.size())) return 0;
        removed = items[position];
        items.erase(items.begin() + position);
    } else {
        auto it = std::find(items.begin(), items.end(), position);
        // Separators are stored as 0 and can be removed by position only, so command 0 is refused.
        if (it == items.end() || position == 0) return 0;
        removed = *it;
        items.erase(it);
    }
    if (removed == SC_CLOSE && e->info.outer) {
        QWidget* w = e->info.outer;
        w->setWindowFlag(Qt::CustomizeWindowHint, true);
        reshow(w, Qt::WindowCloseButtonHint, false);
    }
    return 1;
}

Long GetMenuItemCount(HMENU menu) {
    Entry* e = entry(static_cast<HWND>(menu));
    return e ? static_cast<Long>(e->systemMenu.size()) : -1;
}

std::vector<Long> systemMenuCommands(HMENU menu) {
    Entry* e = entry(static_cast<HWND>(menu));
    return e ? e->systemMenu : std::vector<Long>{};
}

// Stacking comes first because reshow restores the old geometry; the move and resize then apply on
// top, and the show or hide flags decide visibility last.
Long SetWindowPos(HWND hwnd, Long insertAfter, Long x, Long y, Long cx, Long cy, Long flags) {
    Entry* e = entry(hwnd);
    if (!e || !e->info.outer) return 0;
    QWidget* w = e->info.outer;
    if (!(flags & SWP_NOZORDER)) {
        if (insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
            bool on = insertAfter == HWND_TOPMOST;
            e->topmost = on;
            if (w->isWindow()) reshow(w, Qt::WindowStaysOnTopHint, on);
            if (on) w->raise();
        } else if (insertAfter == HWND_TOP) {
            w->raise();
        } else if (insertAfter == HWND_BOTTOM) {
            w->lower();
        }
    }
    if (!(flags & SWP_NOMOVE)) w->move(x, y);
    if (!(flags & SWP_NOSIZE)) {
        if (w->isWindow()) {
            // The requested size includes the frame, but resize() sets the size without it. With a
            // frame adding 8 x 27, a request for 308 x 227 resizes the widget to 300 x 200.
            QSize frame = w->frameGeometry().size() - w->size();
            w->resize(std::max(0, cx - frame.width()), std::max(0, cy - frame.height()));
        } else {
            w->resize(cx, cy);
        }
    }
    if (flags & SWP_SHOWWINDOW) w->show();
    if (flags & SWP_HIDEWINDOW) w->hide();
    return 1;
}

bool isTopmost(HWND hwnd) {
    Entry* e = entry(hwnd);
    return e && e->topmost;
}

}  // namespace win32
