#pragma once
// The forms runtime's own side: what the form and control implementations share. Not for game code.
#include <QCursor>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace vb::detail {

QString qs(const std::string& cp1252);
std::string cp(const QString& s);
// A caption with "&" access keys as Qt writes them (the same notation) and CR, CR LF as breaks.
QString captionText(const std::string& cp1252);

// Runs code raised by the window system: counts the depth of running handlers (forms unloaded
// inside are released when the outermost returns) and hands escaping errors to the handler.
void dispatch(const char* where, const std::function<void()>& body, bool fromQt = true);
// The same depth count for code the program calls directly (errors propagate).
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};
// True while a Paint handler raised by a paint of the window system runs: Qt cannot paint again
// inside its own paint pass, so a control's Refresh then only asks for one.
bool insideQtPaint();
// Paints one widget's visible area at once, with whatever lies under and over it there, and shows
// it, leaving every other change of the window to the next paint (as a control's own Refresh does
// on Windows). False when the window cannot be painted so (the caller repaints).
bool paintAloneNow(QWidget* w);
void releaseLater(Form* f);
void releasePending();
// A control that leaves its form (an unloaded form, an unloaded array element) while a handler,
// or a modal loop or box opened from one, may still run its code: kept until the outermost
// handler returns.
void retire(std::unique_ptr<Control> c);

// The widgets of a form.
class FormClient;
class ChildFrame;
class FrameWindow;
class MdiArea;

struct FormState {
    Form* form = nullptr;
    bool loaded = false;
    bool loading = false;
    bool unloading = false;
    bool shownOnce = false;
    bool visible = false;
    std::function<void()> endModal;
    QPointer<FormClient> client;
    QPointer<ChildFrame> sub;
    QPointer<FrameWindow> frame;  // the MDI form's window
    QPointer<MdiArea> area;
    std::vector<Control*> controls;
    std::vector<Control*> bound;
    std::vector<ControlArrayBase*> arrays;
    std::vector<std::unique_ptr<Control>> owned;
    std::vector<std::unique_ptr<ControlArrayBase>> ownedArrays;
    std::string caption;
    QSize lastClientSize;
    Integer lastState = vbNormal;
    DefaultFormBase* defaultSlot = nullptr;
    win32::HWND hwnd = 0;
    win32::HWND clientHwnd = 0;
    std::unique_ptr<win32::Surface> mdiClientSurface;
    win32::HDC mdiClientDC = 0;
    // Outer geometry set by code, in twips, kept while the window still has the pixels it gave.
    Single left = 0, top = 0, width = 0, height = 0;
    QRect appliedPx;
    // Counts the sizes set from code; a setter that sees it move on was overruled by a size the
    // Resize handler set, and leaves that one standing.
    unsigned geometrySets = 0;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

class FormRuntime {
public:
    static void load(Form& f);
    static void show(Form& f, Integer modal);
    static void hide(Form& f);
    static bool unload(Form& f, Integer mode);
    // Ends a loaded form without its events: windows, controls, handles, the default instance.
    static void teardown(Form& f);
    static void layoutMDI(MDIForm& m);
    static QSize clientSize(const Form& f);
    // Raises Resize when the client area changed size; true when it did.
    static bool clientResized(Form& f);
    static void stateChanged(Form& f);
    static void activated(Form& f, bool active);
    static void userClose(Form& f);
    static void addControl(Form& f, Control* c) { f.st_->controls.push_back(c); }
    static void removeControl(Form& f, Control* c);
    static void setDefaultSlot(Form& f, DefaultFormBase* slot) { f.st_->defaultSlot = slot; }
    static void clearDefault(DefaultFormBase& d) { d.instance_ = nullptr; }
    static void setDefault(DefaultFormBase& d, Form* f) { d.instance_ = f; }
    // The parent widget for a entry's control (the form's client or the container's).
    static QWidget* parentFor(Form& f, const ControlDesign& entry, Control*& container);
};

// A form's client area: paints the form's persistent image; a top-level form's window.
class FormClient : public QWidget {
public:
    explicit FormClient(Form* f, QWidget* parent);
    Form* form() const { return form_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    Form* form_;
};

class ChildFrame : public QMdiSubWindow {
public:
    explicit ChildFrame(Form* f);
    Form* form() const { return form_; }

protected:
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    Form* form_;
};

class FrameWindow : public QMainWindow {
public:
    explicit FrameWindow(Form* f);
    Form* form() const { return form_; }

protected:
    void closeEvent(QCloseEvent*) override;
    void changeEvent(QEvent*) override;

private:
    Form* form_;
};

// The MDI client window: its background is the frame's client surface, painted through the
// window procedure chain (WM_ERASEBKGND, then WM_PAINT) so a hooked procedure can tile it.
class MdiArea : public QMdiArea {
public:
    explicit MdiArea(MDIForm* f, QWidget* parent);
    // Fits the background surface to the client window, keeping what is drawn.
    void fitSurface();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    MDIForm* form_;
};

// Sets a text colour of a palette for the enabled states; a disabled control shows the system's
// grey text (vbGrayText), as the language's controls do.
void setTextColor(QPalette& p, QPalette::ColorRole role, const QColor& c);

// The pointer a MousePointer value shows (vbCustom: the icon).
QCursor cursorFor(Integer pointer, const QImage& icon);

// Marks a widget (and its inner widgets) as showing a control or form.
void tagWidget(QWidget* w, Control* c);
void tagFormWidget(QWidget* w, Form* f);
Form* formOfWidget(const QWidget* w);
// The form whose own window holds the widget: none for a widget in a window of its own that no form
// made (a message box, the font chooser, a list's drop-down), even when that window's owner is a form.
Form* formOfWidgetInItsWindow(const QWidget* w);

// A window without a minimize button (a fixed dialog, a message box) is shown again at once when a
// window manager that draws the button all the same minimizes it.
void keepFromMinimizing(QWidget* window);

// The event filter on the application: keys, mouse, focus and drags of our windows.
void ensureEventFilter();
// A key event for a widget of ours, as the filter handles it, then the widget's own handling.
void deliverKey(QWidget* w, QKeyEvent* e);

// Key codes.
Integer vbKeyCode(int qtKey, Qt::KeyboardModifiers mods);
Integer vbShift(Qt::KeyboardModifiers mods);
int qtKeyOf(Integer vbKey);

}  // namespace vb::detail
