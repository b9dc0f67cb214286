/*
 * Runs the life of forms on top of Qt: a design becomes a window with its controls, and Qt's
 * events become calls of the form's handlers. FormRuntime::load builds the window, canvas and
 * controls and then calls Form_Load; show, clientResized and activated raise the later events;
 * unload asks the handlers and teardown takes the window apart. All of them share one Runtime
 * record, which holds the loaded forms, the active ones and a count of the handlers now running.
 * Forms and controls dropped while that count is above zero are kept on lists until the outermost
 * handler has returned. Position and size are accepted in twips and remembered exactly beside the
 * pixels they gave.
 */
#include "platform/forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOption>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/forms/dialogs.h"
#include "platform/forms/drag.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"
#include "platform/forms/widgets.h"
#include "platform/vb/cp1252.h"
#include "platform/win32/user32.h"

namespace vb {

namespace {

// Window frames with the classic metrics: a 19-pixel caption and a 4-pixel border, so a window's
// outer size keeps the relation to its client area that the designs were made with.
// A child window without a caption (no caption text and no control box) keeps only the top
// border where the caption would be.
class ClassicFrameStyle : public QProxyStyle {
public:
    // The style is named, not passed as an object: QProxyStyle owns a style object given to it,
    // and the application's own style must stay with the application.
    ClassicFrameStyle() : QProxyStyle(QApplication::style()->name()) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_TitleBarHeight) return captionless(w) ? 4 : 23;  // the caption with the top border
        if (m == PM_MdiSubWindowFrameWidth) return 4;
        return QProxyStyle::pixelMetric(m, o, w);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        // With only 4 pixels of height there is no room for text or buttons, so the strip is
        // filled and given a light top edge in place of the base style's title bar.
        if (cc == CC_TitleBar && captionless(w)) {
            p->fillRect(o->rect, o->palette.button());
            p->setPen(o->palette.light().color());
            p->drawLine(o->rect.topLeft(), o->rect.topRight());
            return;
        }
        QProxyStyle::drawComplexControl(cc, o, p, w);
    }

private:
    // The title hint comes from windowFlagsFor, so a caption that appears or vanishes later
    // changes this answer once setCaption has set the flags again. Widgets that are no MDI
    // subwindow, and null, count as having a caption.
    static bool captionless(const QWidget* w) {
        auto* sub = qobject_cast<const QMdiSubWindow*>(w);
        return sub && !(sub->windowFlags() & Qt::WindowTitleHint);
    }
};

// One style serves all child frames, since setStyle does not take ownership of it. The QPointer
// turns null if the style has been deleted, and the next call then makes a new one.
QStyle* classicFrameStyle() {
    static QPointer<ClassicFrameStyle> s;
    if (!s) s = new ClassicFrameStyle;
    return s;
}

// The state shared by all forms. The raw pointers own nothing; a form is freed from here only if
// it is in owned.
struct Runtime {
    // In load order. A form enters when its controls exist but before Form_Load runs, and leaves
    // in teardown, so this list decides what isLoaded answers.
    std::vector<Form*> loaded;
    std::vector<std::unique_ptr<Form>> owned;
    // Forms to free once no handler runs; releaseLater keeps each at most once.
    std::vector<Form*> pendingRelease;
    // Controls whose widgets are already destroyed but whose own handler may still be on the call
    // stack.
    std::vector<std::unique_ptr<Control>> retired;
    // Depth of nested dispatch calls made from Qt events. directDepth counts the other dispatches
    // and the HandlerScopes; nothing is freed until both are zero.
    int qtDepth = 0;
    int directDepth = 0;
    Form* activeChild = nullptr;
    Form* activeTop = nullptr;
    std::function<void(const Error&, const std::string&)> onError;
    std::optional<Error> lastError;
};

Runtime& rt() {
    static Runtime* r = new Runtime;  // forms may still unload at the program's end
    return *r;
}

FormDesign& defaultFrameDesign() {
    static FormDesign d = mdiForm("MDIForm1", "");
    return d;
}

// The frame load creates for an MDI child when no MDI form is loaded to hold it.
class DefaultFrame : public MDIForm {
public:
    DefaultFrame() : MDIForm(defaultFrameDesign()) {}
};

// Uses the present caption, not the design's. An empty caption with a control box still has a
// title bar; an empty caption without one has none.
bool hasTitleBar(const Form& f) {
    if (f.BorderStyle() == vbBSNone) return false;
    return !(f.Caption().empty() && !f.ControlBox());
}

// Border thickness on one side. A fixed border is 3 pixels on a top-level window but 4 on an MDI
// child, because ClassicFrameStyle gives child frames a width of 4.
int framePx(const Form& f) {
    switch (f.BorderStyle()) {
    case vbBSNone: return 0;
    case vbSizable:
    case vbSizableToolWindow: return 4;
    default: return f.isMDIChild() ? 4 : 3;
    }
}

// vbBSNone is not included: callers that must also pin a borderless window test for it separately.
bool fixedBorder(Integer b) { return b == vbFixedSingle || b == vbFixedDialog || b == vbFixedToolWindow; }

// CustomizeWindowHint switches off Qt's default decorations, so the window gets just the hints
// added after it. The minimize and maximize buttons need the control box as well as their own
// design flag.
Qt::WindowFlags windowFlagsFor(const Form& f, bool child) {
    const FormDesign& d = f.design();
    Qt::WindowFlags fl = child ? Qt::SubWindow : (d.borderStyle == vbFixedDialog ? Qt::Dialog : Qt::Window);
    if (d.borderStyle == vbBSNone) return fl | Qt::FramelessWindowHint;
    fl |= Qt::CustomizeWindowHint;
    if (hasTitleBar(f)) fl |= Qt::WindowTitleHint;
    if (d.controlBox) {
        fl |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (d.minButton) fl |= Qt::WindowMinimizeButtonHint;
        if (d.maxButton) fl |= Qt::WindowMaximizeButtonHint;
    }
    return fl;
}

}  // namespace

// --- Dispatch, scopes and the deferred release of forms ---

namespace detail {

namespace {
// Undoes a minimize on the next turn of the event loop, because the state change is still being
// delivered when the filter sees it. The filter returns false so that the window gets the event as
// well, and the timer is dropped if the window is destroyed first.
class StaysUp : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && e->type() == QEvent::WindowStateChange && w->isMinimized())
            QTimer::singleShot(0, w, [w] { w->setWindowState(w->windowState() & ~Qt::WindowMinimized); });
        return false;
    }
};
}  // namespace

// The filter is a child of the window and is deleted with it. A null window is ignored.
void keepFromMinimizing(QWidget* window) {
    if (window) window->installEventFilter(new StaysUp(window));
}

QString qs(const std::string& s) { return QString::fromStdString(cp1252ToUtf8(s)); }
std::string cp(const QString& s) { return utf8ToCp1252(s.toStdString()); }

QString captionText(const std::string& s) {
    QString t = qs(s);
    // Pairs go first: replacing lone carriage returns before them would turn one "\r\n" into two
    // line breaks.
    t.replace("\r\n", "\n");
    t.replace('\r', '\n');
    return t;
}

// The error is stored before the handler is called, so the handler can already read it through
// lastUnhandledError. Without a handler it goes to the standard error stream.
void reportUnhandled(const Error& e, const std::string& where) {
    rt().lastError = e;
    if (rt().onError) rt().onError(e, where);
    else std::cerr << "Unhandled error " << e.Number << " '" << e.Description << "' in " << where << "\n";
}

// Runs a handler with the depth raised, so that forms and controls it drops outlive it. What the
// body throws is converted to an Error and reported here, since exceptions must not travel through
// Qt's event code.
void dispatch(const char* where, const std::function<void()>& body, bool fromQt) {
    int& depth = fromQt ? rt().qtDepth : rt().directDepth;
    ++depth;
    try {
        body();
    } catch (...) { reportUnhandled(toError(std::current_exception()), where); }
    --depth;
    // Only the outermost call frees anything: in a nested one, a form on the list may belong to a
    // handler further up the stack.
    if (rt().qtDepth == 0 && rt().directDepth == 0 && !rt().pendingRelease.empty()) {
        // Qt may still be inside the widget that raised the event: release on the next turn.
        if (fromQt) QTimer::singleShot(0, qApp, [] { releasePending(); });
        else releasePending();
    } else if (rt().qtDepth == 0 && rt().directDepth == 0 && !rt().retired.empty()) {
        // Controls can wait with no form pending, for example after the teardown of a form that
        // the runtime does not own.
        if (fromQt) QTimer::singleShot(0, qApp, [] { releasePending(); });
        else releasePending();
    }
}

// For code that calls handlers outside dispatch. It does not catch errors, and when the outermost
// scope ends it frees the waiting forms at once, so a form that may have been unloaded inside must
// not be used after the scope.
HandlerScope::HandlerScope() { ++rt().directDepth; }
HandlerScope::~HandlerScope() {
    if (--rt().directDepth == 0 && rt().qtDepth == 0) releasePending();
}

// With no handler running the form is freed before this returns, so the caller must not touch it
// afterwards.
void releaseLater(Form* f) {
    auto& r = rt();
    if (std::find(r.pendingRelease.begin(), r.pendingRelease.end(), f) == r.pendingRelease.end())
        r.pendingRelease.push_back(f);
    if (r.qtDepth == 0 && r.directDepth == 0) releasePending();
}

// Takes over the control without freeing it; the next releasePending that finds both depths at
// zero does that. Null is ignored.
void retire(std::unique_ptr<Control> c) {
    if (c) rt().retired.push_back(std::move(c));
}

void releasePending() {
    auto& r = rt();
    if (r.qtDepth > 0 || r.directDepth > 0) return;
    // Both lists are swapped out before anything is destroyed, because a destructor may retire
    // more controls or queue more forms, and these must go to the fresh lists and not the one
    // being walked.
    std::vector<std::unique_ptr<Control>> retired;
    retired.swap(r.retired);
    retired.clear();
    std::vector<Form*> pending;
    pending.swap(r.pendingRelease);
    for (Form* f : pending) {
        auto it = std::find_if(r.owned.begin(), r.owned.end(), [f](const auto& p) { return p.get() == f; });
        if (it != r.owned.end()) {
            // The form leaves the owned list before it is destroyed: its destructor can run
            // teardown, which searches that list and would queue the form again if it were still
            // there.
            std::unique_ptr<Form> keep = std::move(*it);
            r.owned.erase(it);
            keep.reset();
        }
    }
}

// Ownership is taken before loading, so a form whose load fails is still freed. After the rethrow
// the form may be gone, and the caller has to drop its pointer, as touch does.
void adoptForm(Form* f) {
    rt().owned.emplace_back(f);
    try {
        FormRuntime::load(*f);
    } catch (...) {
        releaseLater(f);
        throw;
    }
}

// The pointer is kept as a Qt property, so a control or form can be found from any widget without
// knowing the widget's class. Teardown removes the form tag again.
void tagWidget(QWidget* w, Control* c) { w->setProperty("vb.control", QVariant::fromValue(static_cast<void*>(c))); }
void tagFormWidget(QWidget* w, Form* f) { w->setProperty("vb.form", QVariant::fromValue(static_cast<void*>(f))); }

// Takes the nearest tagged ancestor. Parents are followed across window borders, so an untagged
// dialog owned by a form's window leads to that form.
Form* formOfWidget(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        QVariant v = p->property("vb.form");
        if (v.isValid()) return static_cast<Form*>(v.value<void*>());
    }
    return nullptr;
}

// Like formOfWidget, but the search ends at the widget's own window. The tag is read before the
// isWindow test, so a window that is itself tagged still gives its form.
Form* formOfWidgetInItsWindow(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        QVariant v = p->property("vb.form");
        if (v.isValid()) return static_cast<Form*>(v.value<void*>());
        if (p->isWindow()) return nullptr;
    }
    return nullptr;
}

// --- Widgets ---

// A window whose form was unloaded waits for its deferred deletion; the form it points at is gone,
// so nothing it still gets (paints, sizes, activations, clicks) is passed on.
static bool formGone(const QWidget* w) { return !w->property("vb.form").isValid(); }

FormClient::FormClient(Form* f, QWidget* parent) : QWidget(parent), form_(f) {
    tagFormWidget(this, f);
    // Qt no longer clears the background before a paint, so paintCanvas has to cover the area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt reports mouse moves only while a button is held.
    setMouseTracking(true);
}

void FormClient::paintEvent(QPaintEvent*) {
    if (!formGone(this)) form_->paintCanvas(this);
}

void FormClient::resizeEvent(QResizeEvent*) {
    if (!formGone(this)) FormRuntime::clientResized(*form_);
}

void FormClient::closeEvent(QCloseEvent* e) {
    // The event is refused because the form decides: its handlers may cancel, and teardown hides
    // and deletes the window if they do not. Accepting it would let Qt close the window whatever
    // they answer.
    e->ignore();
    if (!formGone(this)) FormRuntime::userClose(*form_);
}

void FormClient::changeEvent(QEvent* e) {
    // Inside an MDI child or the MDI frame this widget is no window of its own; there ChildFrame
    // and FrameWindow report the state changes.
    if (isWindow() && !formGone(this)) {
        if (e->type() == QEvent::WindowStateChange) FormRuntime::stateChanged(*form_);
        if (e->type() == QEvent::ActivationChange) FormRuntime::activated(*form_, isActiveWindow());
    }
    QWidget::changeEvent(e);
}

void FormClient::mousePressEvent(QMouseEvent* e) {
    // Qt passes a mouse event that a child widget ignores on to the parent. The childAt test keeps
    // such events from reaching the form as if its bare surface had been clicked.
    if (!formGone(this) && !childAt(e->position().toPoint())) formMouse(form_, this, e);
}
void FormClient::mouseReleaseEvent(QMouseEvent* e) {
    if (!formGone(this) && !childAt(e->position().toPoint())) formMouse(form_, this, e);
}
void FormClient::mouseDoubleClickEvent(QMouseEvent* e) {
    if (!formGone(this) && !childAt(e->position().toPoint())) formMouse(form_, this, e);
}
void FormClient::mouseMoveEvent(QMouseEvent* e) {
    if (!formGone(this) && !childAt(e->position().toPoint())) formMouse(form_, this, e);
}

ChildFrame::ChildFrame(Form* f) : form_(f) {
    tagFormWidget(this, f);
    setStyle(classicFrameStyle());
    // Teardown decides when the window goes, not Qt when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void ChildFrame::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (!formGone(this)) FormRuntime::userClose(*form_);
}

void ChildFrame::mouseReleaseEvent(QMouseEvent* e) {
    QMdiSubWindow::mouseReleaseEvent(e);
    if (formGone(this) || isMinimized() || isMaximized()) return;
    // A window dragged by its title bar stays inside the client window, where its title bar can
    // be taken again.
    QMdiArea* area = mdiArea();
    if (!area) return;
    const QSize room = area->viewport()->size();
    // In an 800-pixel viewport a 300-pixel window may have x from 0 to 500, so 650 becomes 500 and
    // -40 becomes 0. For a window wider than the viewport the upper limit is negative and 0 wins,
    // which keeps its left edge in view.
    const int x = std::max(0, std::min(this->x(), room.width() - width()));
    const int y = std::max(0, std::min(this->y(), room.height() - height()));
    if (x != this->x() || y != this->y()) move(x, y);
}

// Activation is not reported here; for children it comes from the area's subWindowActivated
// signal, connected in load.
void ChildFrame::changeEvent(QEvent* e) {
    QMdiSubWindow::changeEvent(e);
    if (formGone(this)) return;
    if (e->type() == QEvent::WindowStateChange) FormRuntime::stateChanged(*form_);
}

FrameWindow::FrameWindow(Form* f) : form_(f) { tagFormWidget(this, f); }

void FrameWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (!formGone(this)) FormRuntime::userClose(*form_);
}

void FrameWindow::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (formGone(this)) return;
    if (e->type() == QEvent::WindowStateChange && !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) &&
        (static_cast<QWindowStateChangeEvent*>(e)->oldState() & Qt::WindowMaximized)) {
        // Restored from maximized: the frame first opened as large as the screen (no window manager
        // need maximize it), which would leave its caption off the screen; it takes a smaller place
        // once the window manager has given it back its size.
        QTimer::singleShot(100, this, [this] {
            QScreen* screen = this->screen();
            // The state is read again because the user may have maximized or minimized the window
            // during the 100 milliseconds.
            if (!screen || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) return;
            QRect avail = screen->availableGeometry();
            // Only a window still about as large as the screen is moved. With 1920 by 1080
            // available, one at least 1920 wide and 1040 high is set to 1536 by 864 in the centre;
            // a smaller one keeps the size it was given.
            if (width() < avail.width() || height() < avail.height() - 40) return;
            QRect place(QPoint(0, 0), avail.size() * 4 / 5);
            place.moveCenter(avail.center());
            setGeometry(place);
        });
    }
    if (e->type() == QEvent::WindowStateChange) FormRuntime::stateChanged(*form_);
    if (e->type() == QEvent::ActivationChange) FormRuntime::activated(*form_, isActiveWindow());
}

MdiArea::MdiArea(MDIForm* f, QWidget* parent) : QMdiArea(parent), form_(f) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Painting happens on the viewport, so the tag is put there, and the checks for a form that is
    // gone look there too.
    tagFormWidget(viewport(), f);
}

namespace {
// True while the client window's paint messages run. Drawing then changes the surface, and if that
// asked for an update, each paint would schedule the next without end.
bool gMdiPainting = false;
}

// Brings the surface to the viewport's size, at least 1 by 1. New room gets the back colour and
// the old picture is copied to the top left; what lies outside a smaller size is lost.
void MdiArea::fitSurface() {
    if (formGone(viewport())) return;
    win32::Surface& s = form_->clientSurface();
    QSize size = viewport()->size().expandedTo(QSize(1, 1));
    if (s.image.size() == size) return;
    QImage img(size, QImage::Format_RGB32);
    img.fill(toQColor(form_->BackColor()));
    QPainter p(&img);
    p.drawImage(0, 0, s.image);
    p.end();
    s.image = img;
}

void MdiArea::paintEvent(QPaintEvent*) {
    if (formGone(viewport())) return;
    fitSurface();
    win32::Surface& s = form_->clientSurface();
    win32::HWND h = form_->clientHWnd();
    gMdiPainting = true;
    // The messages draw on the surface, not on the screen; the result is copied to the viewport
    // once both have been handled.
    dispatch("MDI client paint", [h] {
        win32::deliverMessage(h, win32::WM_ERASEBKGND, 0, 0);
        win32::deliverMessage(h, win32::WM_PAINT, 0, 0);
    });
    gMdiPainting = false;
    QPainter p(viewport());
    p.drawImage(0, 0, s.image);
}

void MdiArea::resizeEvent(QResizeEvent* e) {
    QMdiArea::resizeEvent(e);
    fitSurface();
    viewport()->update();
}

// --- Loading ---

QWidget* FormRuntime::parentFor(Form& f, const ControlDesign& entry, Control*& container) {
    // Returns the widget to create the control in and sets container to the control that holds it.
    // Both are null for a top-level menu, and a control placed directly on the form has no
    // container. The search covers only controls that load has already added, so a container has
    // to precede its contents.
    container = nullptr;
    if (entry.container.empty()) return entry.kind == Kind::Menu ? nullptr : f.clientWidget();
    container = f.findControl(entry.container, entry.containerIndex);
    if (!container)
        raise(errNotHandled, "Form " + f.Name() + ": container " + entry.container + " of " + entry.name +
                                 " must come before it in the design");
    if (entry.kind == Kind::Menu) {
        if (!container->is<Menu>())
            raise(errNotHandled, "Menu entry " + entry.name + " inside a control that is no menu");
        return nullptr;
    }
    if (auto* tab = dynamic_cast<SSTab*>(container)) {
        // Pages count from 0, so a tab control with 3 tabs accepts 0 to 2.
        if (entry.tab < 0 || entry.tab >= tab->Tabs())
            raise(errNotHandled, entry.name + ": page of " + entry.container + " missing");
        return tab->pageWidget(entry.tab);
    }
    return container->clientWidget();
}

namespace {

// A control array for design entries that have no array member in the form's code. With no
// handlers to connect, linkEvents does nothing.
class AnyArray : public ControlArrayBase {
public:
    AnyArray(Form* f, std::string name, Kind k) : ControlArrayBase(nullptr, std::move(name)), kind_(k) { form_ = f; }
    Kind elementKind() const override { return kind_; }

protected:
    std::unique_ptr<Control> makeElement(Integer index) override { return makeControl(kind_, name_, index); }
    void linkEvents(Control&, Integer) override {}

private:
    Kind kind_;
};

void checkKind(const Form& f, const ControlDesign& entry, Kind have) {
    if (have != entry.kind)
        raise(errNotHandled, "Form " + f.Name() + ": " + entry.name + " is a " + kindName(entry.kind) +
                                 " in the design, a " + kindName(have) + " in the code");
}

}  // namespace

// The order matters: design values, window, canvas, size, controls, then Form_Load. A call on a
// form that is loaded or still loading returns at once, so a property set while the controls are
// being created does not start a second load.
void FormRuntime::load(Form& f) {
    FormState& st = *f.st_;
    if (st.loaded || st.loading) return;
    st.loading = true;
    st.shownOnce = false;
    st.visible = false;
    // No real client size equals this, so the first clientResized after loading finds a change.
    st.lastClientSize = QSize(-1, -1);
    ensureEventFilter();
    const FormDesign& d = f.design_;
    // Copied again on each load, so a form that was unloaded starts from its design and not from
    // values set during its earlier life.
    f.font_ = d.font;
    f.backColor_ = d.backColor;
    f.foreColor_ = d.foreColor;
    f.keyPreview_ = d.keyPreview;
    f.helpContextID_ = d.helpContextID;
    f.mousePointer_ = d.mousePointer;
    f.enabled_ = true;
    f.setScaleMode(d.scaleMode);
    f.setAutoRedraw(d.autoRedraw);
    f.markPaintOwed();
    st.caption = d.caption;
    // The design gives the client area in twips, without the frame: 4800 twips at 15 per pixel are
    // 320 pixels.
    int clientW = twipsToPixelsX(d.width), clientH = twipsToPixelsY(d.height);

    if (f.isMDIForm()) {
        auto& m = static_cast<MDIForm&>(f);
        auto* fw = new FrameWindow(&f);
        st.frame = fw;
        auto* client = new FormClient(&f, fw);
        st.client = client;
        fw->setCentralWidget(client);
        auto* area = new MdiArea(&m, client);
        st.area = area;
        st.mdiClientSurface = std::make_unique<win32::Surface>();
        st.mdiClientSurface->image = QImage(1, 1, QImage::Format_RGB32);
        // The hooks below belong to the surface and to the registered window, which are not tied
        // to the area's life, so they check through the QPointer that the area still exists.
        QPointer<MdiArea> watched = area;
        st.mdiClientSurface->changed = [watched] {
            if (!gMdiPainting && watched) watched->viewport()->update();
        };
        win32::WindowInfo ci;
        ci.outer = area->viewport();
        ci.client = area->viewport();
        // Made on first request and kept until teardown releases it.
        ci.ownDC = [&m] {
            FormState& s = *m.st_;
            if (!s.mdiClientDC) s.mdiClientDC = win32::surfaceDC(s.mdiClientSurface.get());
            return s.mdiClientDC;
        };
        st.clientHwnd = win32::registerWindow(ci);
        win32::setPaintHandlers(
            st.clientHwnd, [&m] { m.clientSurface().image.fill(toQColor(m.BackColor())); },
            [watched] {
                if (!gMdiPainting && watched) watched->viewport()->update();
            });
        QObject::connect(area, &QMdiArea::subWindowActivated, area, [](QMdiSubWindow* w) {
            // Qt also signals null, when no child is active any more. This is ignored, and the
            // last active child stays on record.
            if (!w) return;
            Form* now = formOfWidget(w);
            if (!now) return;
            activated(*now, true);
        });
        // The frame is registered after the client window because it names that window's handle as
        // its first child.
        win32::WindowInfo fi;
        fi.outer = fw;
        fi.client = client;
        fi.ownDC = [&f] { return f.hDC(); };
        fi.firstChild = st.clientHwnd;
        st.hwnd = win32::registerWindow(fi);
        fw->setWindowTitle(detail::qs(st.caption));
        fw->resize(std::max(clientW, 320), std::max(clientH, 240));
    } else if (d.mdiChild) {
        MDIForm* m = theMDIForm();
        if (!m) {
            auto* frame = new DefaultFrame;
            // adoptForm also loads the frame, so later children find it through theMDIForm and
            // share it.
            adoptForm(frame);
            frame->Show();
            m = frame;
        }
        auto* sub = new ChildFrame(&f);
        auto* client = new FormClient(&f, nullptr);
        sub->setWidget(client);
        sub->setWindowFlags(windowFlagsFor(f, true));
        static_cast<QMdiArea*>(m->mdiArea())->addSubWindow(sub);
        sub->hide();
        st.sub = sub;
        st.client = client;
        win32::WindowInfo wi;
        wi.outer = sub;
        wi.client = client;
        wi.ownDC = [&f] { return f.hDC(); };
        st.hwnd = win32::registerWindow(wi);
        sub->setWindowTitle(detail::qs(st.caption));
    } else {
        MDIForm* m = theMDIForm();
        // With the MDI frame as its owner the window stays above it. Teardown of the frame has to
        // detach such windows, or Qt would delete them together with it.
        QWidget* owner = m ? m->windowWidget() : nullptr;
        auto* client = new FormClient(&f, owner);
        client->setWindowFlags(windowFlagsFor(f, false));
        // Hiding the button is not enough, as a window manager can minimize a window by other
        // means.
        if (!d.minButton || !d.controlBox) keepFromMinimizing(client);
        st.client = client;
        win32::WindowInfo wi;
        wi.outer = client;
        wi.client = client;
        wi.ownDC = [&f] { return f.hDC(); };
        // Works from the classic frame sizes, not from the decoration the window manager draws. A
        // titled fixed dialog with a 300 by 200 client at (100, 100) reports (97, 78) with 306 by
        // 225: 3 pixels on each side and 19 for the caption.
        wi.windowRect = [&f] {
            QWidget* c = f.clientWidget();
            QPoint g = c->mapToGlobal(QPoint(0, 0));
            int fx = f.frameLeftPx(), fy = f.frameTopPx();
            return QRect(g.x() - fx, g.y() - fy, c->width() + twipsToPixelsX(f.frameWidthTwips()),
                         c->height() + twipsToPixelsY(f.frameHeightTwips()));
        };
        st.hwnd = win32::registerWindow(wi);
        client->setWindowTitle(detail::qs(st.caption));
    }
    f.attachCanvas(st.client);
    st.client->setFont(makeFont(f.font_));
    // An Icon given before the window existed.
    if (!f.icon_.isNull()) f.windowWidget()->setWindowIcon(QIcon(QPixmap::fromImage(f.icon_)));

    // The design's client size and place.
    if (st.sub) {
        // A titled child with a 320 by 240 client gets a frame of 328 by 267, that is 4 pixels on
        // each side and the 19-pixel caption.
        st.sub->resize(clientW + 2 * framePx(f), clientH + 2 * framePx(f) + (hasTitleBar(f) ? 19 : 0));
        // The hidden subwindow may not have laid out its contents yet, so the client is placed by
        // hand.
        st.client->setGeometry(st.sub->contentsRect());
        st.sub->move(d.left ? twipsToPixelsX(*d.left) : 0, d.top ? twipsToPixelsY(*d.top) : 0);
        if (fixedBorder(d.borderStyle)) st.sub->setFixedSize(st.sub->size());
    } else if (!f.isMDIForm()) {
        st.client->resize(clientW, clientH);
        if (fixedBorder(d.borderStyle) || d.borderStyle == vbBSNone) st.client->setFixedSize(clientW, clientH);
        // Both coordinates must be given; if either is missing, the window is centred on the
        // screen.
        if (d.left && d.top)
            st.client->move(twipsToPixelsX(*d.left) + f.frameLeftPx(), twipsToPixelsY(*d.top) + f.frameTopPx());
        else {
            QRect scr(0, 0, Screen.widthPixels(), Screen.heightPixels());
            st.client->move(scr.center() - QPoint(clientW / 2, clientH / 2));
        }
    }
    f.fitSurface();
    f.Cls();

    // The controls of the design.
    try {
        // Design and code are matched by name in both directions. An entry with no member in the
        // code gets a control that the form state owns; a member with no entry is an error, found
        // after the loop.
        std::map<std::string, Control*> bound;
        for (Control* c : st.bound) bound[c->Name()] = c;
        std::map<std::string, ControlArrayBase*> arrays;
        for (ControlArrayBase* a : st.arrays) arrays[a->Name()] = a;
        std::map<std::string, bool> seen;
        for (const ControlDesign& entry : d.entries) {
            Control* c = nullptr;
            if (entry.arrayIndex >= 0) {
                ControlArrayBase* a = arrays.count(entry.name) ? arrays[entry.name] : nullptr;
                if (!a) {
                    if (bound.count(entry.name))
                        raise(errNotHandled,
                              "Form " + f.Name() + ": " + entry.name + " is a control array in the design");
                    // Entered in the map under its name, so that further elements of the same name
                    // join this array.
                    auto any = std::make_unique<AnyArray>(&f, entry.name, entry.kind);
                    a = any.get();
                    st.ownedArrays.push_back(std::move(any));
                    arrays[entry.name] = a;
                }
                if (a->elementKind() != entry.kind) checkKind(f, entry, a->elementKind());
                c = &a->addDesignElement(entry.arrayIndex);
            } else {
                if (arrays.count(entry.name))
                    raise(errNotHandled, "Form " + f.Name() + ": " + entry.name + " is no control array in the design");
                auto it = bound.find(entry.name);
                if (it != bound.end()) {
                    c = it->second;
                    checkKind(f, entry, c->kind());
                } else {
                    st.owned.push_back(makeControl(entry.kind, entry.name, -1));
                    c = st.owned.back().get();
                }
            }
            seen[entry.name] = true;
            c->form_ = &f;
            Control* container = nullptr;
            QWidget* parent = parentFor(f, entry, container);
            // Listed before it is created, so that teardown also reaches a control whose create
            // call throws.
            st.controls.push_back(c);
            c->create(entry, parent, container);
        }
        for (Control* c : st.bound)
            if (!seen.count(c->Name()))
                raise(errNotHandled, "Form " + f.Name() + ": control " + c->Name() + " is not in the design");
        for (ControlArrayBase* a : st.arrays)
            if (!seen.count(a->Name()))
                raise(errNotHandled, "Form " + f.Name() + ": control array " + a->Name() + " is not in the design");
    } catch (...) {
        // teardown returns at once for a form that is not loaded, so the half-built form is marked
        // as loaded to have its window and controls removed.
        st.loading = false;
        st.loaded = true;
        teardown(f);
        throw;
    }
    if (f.isMDIForm()) layoutMDI(static_cast<MDIForm&>(f));

    rt().loaded.push_back(&f);
    st.loaded = true;
    st.loading = false;
    // The check stays inside the scope: a form that unloads itself in Form_Load is released when
    // the scope ends, and its state with it.
    HandlerScope scope;
    try {
        f.Form_Load();
    } catch (...) {
        teardown(f);
        throw;
    }
    // An MDI child appears as soon as it is loaded, even without a call to Show. If Form_Load has
    // shown it already, this is skipped.
    if (st.loaded && !st.unloading && d.mdiChild && !st.visible) show(f, vbModeless);
}

void FormRuntime::layoutMDI(MDIForm& m) {
    FormState& st = *m.st_;
    if (!st.client || !st.area) return;
    // Visible picture boxes aligned to the top stack downwards and those aligned to the bottom
    // stack upwards, in the order of the controls; the area takes what is left. With a 600-pixel
    // client, a 40-pixel bar above and a 25-pixel bar below, it starts at 40 and is 535 high.
    // Boxes inside another control are passed over.
    int top = 0, bottom = st.client->height();
    for (Control* c : st.controls) {
        auto* p = dynamic_cast<PictureBox*>(c);
        if (!p || !p->widget() || p->Container()) continue;
        int h = twipsToPixelsY(p->heightTwips());
        if (p->Align() == vbAlignTop) {
            if (p->Visible()) {
                p->widget()->setGeometry(0, top, st.client->width(), h);
                top += h;
            }
        } else if (p->Align() == vbAlignBottom && p->Visible()) {
            bottom -= h;
            p->widget()->setGeometry(0, bottom, st.client->width(), h);
        }
    }
    st.area->setGeometry(0, top, st.client->width(), std::max(0, bottom - top));
    st.area->lower();
    st.area->fitSurface();
}

// --- Showing and hiding ---

void FormRuntime::show(Form& f, Integer modal) {
    FormState& st = *f.st_;
    if (!st.loaded) load(f);
    if (!st.loaded || st.unloading) return;
    // Both refusals come before the visible flag or the window is touched.
    if (modal == vbModal) {
        if (f.isMDIChild() || f.isMDIForm()) raise(errNotHandled, "An MDI window cannot be shown modally");
        if (st.visible) raise(400, "Form already displayed; can't show modally");
    }
    QWidget* w = f.windowWidget();
    st.visible = true;
    bool first = !st.shownOnce;
    st.shownOnce = true;
    // A modal window blocks the game's windows (its owner's), not the help windows.
    if (modal == vbModal) w->setWindowModality(w->parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    // The first showing takes the design's window state.
    Integer designState = first ? f.design_.windowState : vbNormal;
    auto showIt = [designState](QWidget* win) {
        if (designState == vbMaximized) {
            // Without a window manager nothing would give a maximized window the screen.
            if (win->isWindow())
                if (QScreen* screen = win->screen()) win->setGeometry(screen->availableGeometry());
            win->showMaximized();
        } else if (designState == vbMinimized) win->showMinimized();
        else win->show();
    };
    if (f.isMDIForm()) {
        showIt(w);
    } else if (st.sub) {
        showIt(st.sub);
        if (auto* area = st.sub->mdiArea()) area->setActiveSubWindow(st.sub);
    } else {
        showIt(w);
        w->raise();
        w->activateWindow();
    }
    // Remembered here so that a later event for this same state is not taken for a change.
    if (designState != vbNormal) st.lastState = f.WindowState();
    if (first) {
        f.markPaintOwed();
        // When clientResized returns true it has raised Form_Resize itself, so the handler is
        // called here only in the other case.
        if (!clientResized(f)) {
            // The size did not change: the first showing still tells the form.
            HandlerScope scope;
            f.Form_Resize();
        }
    }
    // Activating the subwindow above may already have arrived here through the area's signal; the
    // test prevents a second Activate.
    if (st.sub && rt().activeChild != &f) activated(f, true);
    if (modal == vbModal) {
        // A form unloaded while it is shown modally must live until showModal has returned, and
        // this scope holds back its release. It is declared first and therefore ends last, after
        // the modality has been reset.
        HandlerScope keepAlive;
        QPointer<QWidget> keep = w;
        // A destructor does this so that the modality is also reset when showModal throws. The
        // window may have been deleted by then, hence the QPointer.
        struct End {
            QPointer<QWidget>& w;
            ~End() {
                if (w) w->setWindowModality(Qt::NonModal);
            }
        } end{keep};
        ModalScope counted;
        windowDialogDriver().showModal(f);
    }
}

// Hiding a form that is not loaded loads it first, which runs its Form_Load. A modal showing is
// ended as well, through endModal when that is set.
void FormRuntime::hide(Form& f) {
    FormState& st = *f.st_;
    if (!st.loaded) load(f);
    st.visible = false;
    if (QWidget* w = f.windowWidget()) w->hide();
    if (rt().activeChild == &f) rt().activeChild = nullptr;
    if (st.endModal) st.endModal();
}

QSize FormRuntime::clientSize(const Form& f) {
    const FormState& st = *f.st_;
    // A child's client area is its frame less the frame's margins, whether or not the frame has
    // laid its contents out yet.
    if (st.sub) return st.sub->contentsRect().size();
    return st.client ? st.client->size() : QSize();
}

// Returns true if it raised Form_Resize. Qt events and the code that sets sizes both call it, and
// the comparison with the last size keeps one change from being reported twice.
bool FormRuntime::clientResized(Form& f) {
    FormState& st = *f.st_;
    if (!st.loaded || st.unloading || !st.client) return false;
    QSize now = clientSize(f);
    if (now == st.lastClientSize) return false;
    // Stored before the handler runs, so that a nested call with the same size stops at the
    // comparison above.
    st.lastClientSize = now;
    if (f.fitSurface() && !f.AutoRedraw()) f.markPaintOwed();
    if (f.isMDIForm()) layoutMDI(static_cast<MDIForm&>(f));
    st.client->update();
    HandlerScope scope;
    f.Form_Resize();
    return true;
}

void FormRuntime::stateChanged(Form& f) {
    FormState& st = *f.st_;
    if (!st.loaded || st.unloading) return;
    Integer s = f.WindowState();
    if (s == st.lastState) return;
    st.lastState = s;
    // A change of state can leave the client size as it was, as minimizing may; the form still
    // gets its Resize, provided it has been shown.
    if (!clientResized(f) && st.shownOnce) dispatch("Resize", [&f] { f.Form_Resize(); });
}

// Children, the MDI frame and other top-level windows are handled apart. Each of the two active
// pointers is changed before the handlers run, so an activation nested in a handler compares with
// the new form.
void FormRuntime::activated(Form& f, bool active) {
    auto& r = rt();
    if (!f.st_->loaded || f.st_->unloading) return;
    if (f.isMDIChild()) {
        if (!active || r.activeChild == &f) return;
        Form* before = r.activeChild;
        r.activeChild = &f;
        dispatch("Activate", [&f, before] {
            // The earlier form may have been unloaded meanwhile; isLoaded only compares addresses,
            // so asking is allowed even then.
            if (before && isLoaded(before)) before->Form_Deactivate();
            f.Form_Activate();
        });
        return;
    }
    if (f.isMDIForm()) {
        win32::HWND h = f.st_->hwnd;
        if (win32::isSubclassed(h)) {
            bool click = QApplication::mouseButtons() != Qt::NoButton;
            // The message carries the activation kind in the low word and the minimized flag in
            // the high word: WA_CLICKACTIVE (2) on a minimized frame gives 2 + 65536 = 65538. A
            // mouse button held down at this moment makes it a click.
            win32::Long state = active ? (click ? win32::WA_CLICKACTIVE : win32::WA_ACTIVE) : win32::WA_INACTIVE;
            win32::Long minimized = f.WindowState() == vbMinimized ? 1 : 0;
            dispatch("WM_ACTIVATE", [h, state, minimized] {
                win32::deliverMessage(h, win32::WM_ACTIVATE, state | (minimized << 16), 0);
            });
        }
        if (active) dispatch("Activate", [&f] { f.Form_Activate(); });
        return;
    }
    // Losing activation is ignored here. A top-level form gets Form_Deactivate when another one
    // becomes active, not when the user turns to a different program.
    if (!active || r.activeTop == &f) return;
    Form* before = r.activeTop;
    r.activeTop = &f;
    dispatch("Activate", [&f, before] {
        if (before && isLoaded(before)) before->Form_Deactivate();
        f.Form_Activate();
    });
}

void FormRuntime::userClose(Form& f) {
    dispatch("QueryUnload", [&f] { unload(f, vbFormControlMenu); });
}

// Takes the control off the list only; destroying it is left to the caller.
void FormRuntime::removeControl(Form& f, Control* c) {
    auto& v = f.st_->controls;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

// --- Unloading ---

bool FormRuntime::unload(Form& f, Integer mode) {
    // Returns false only when a handler set its cancel argument; a form that is not loaded counts
    // as unloaded. The order is Form_QueryUnload, Form_Unload, teardown.
    FormState& st = *f.st_;
    if (!st.loaded || st.unloading) return true;
    HandlerScope scope;
    if (f.isMDIForm()) {
        Integer cancel = 0;
        f.Form_QueryUnload(cancel, mode);
        if (cancel) return false;
        // A copy, because teardown takes forms out of the loaded list while the children are being
        // walked.
        std::vector<Form*> children;
        for (Form* c : rt().loaded)
            if (c->isMDIChild()) children.push_back(c);
        // Every child is asked before the first one is unloaded, so a refusal at this stage leaves
        // them all open. In the next loop a refusal stops the rest, but children already torn down
        // stay closed.
        for (Form* c : children) {
            Integer cc = 0;
            c->Form_QueryUnload(cc, vbFormMDIForm);
            if (cc) return false;
        }
        for (Form* c : children) {
            // The Form_Unload of an earlier child may have unloaded this one.
            if (!isLoaded(c)) continue;
            Integer cc = 0;
            c->Form_Unload(cc);
            if (cc) return false;
            teardown(*c);
        }
        Integer uc = 0;
        f.Form_Unload(uc);
        if (uc) return false;
        teardown(f);
        return true;
    }
    Integer cancel = 0;
    f.Form_QueryUnload(cancel, mode);
    if (cancel) return false;
    // The query handler may itself have unloaded the form, and Form_Unload must not run a second
    // time.
    if (!st.loaded || st.unloading) return true;
    Integer uc = 0;
    f.Form_Unload(uc);
    if (uc) return false;
    teardown(f);
    return true;
}

// Removes the window and controls without asking any handler, so a caller that wants to allow a
// cancel goes through unload. A second call does nothing, as loaded is false by then.
void FormRuntime::teardown(Form& f) {
    FormState& st = *f.st_;
    if (!st.loaded) return;
    st.unloading = true;
    auto& r = rt();
    if (st.endModal) st.endModal();
    DragController::instance().forget(&f);
    for (Control* c : st.controls) c->destroyWidget();
    for (ControlArrayBase* a : st.arrays) a->clear();
    for (auto& a : st.ownedArrays) a->clear();
    st.ownedArrays.clear();
    // The handler that unloads the form may be one of these controls' own: they go once it returns.
    for (auto& c : st.owned) retire(std::move(c));
    st.owned.clear();
    st.controls.clear();
    if (r.activeChild == &f) r.activeChild = nullptr;
    if (r.activeTop == &f) r.activeTop = nullptr;
    // From here on isLoaded answers false for this form.
    r.loaded.erase(std::remove(r.loaded.begin(), r.loaded.end(), &f), r.loaded.end());
    f.releaseDC();
    if (st.mdiClientDC) {
        win32::releaseSurfaceDC(st.mdiClientDC);
        st.mdiClientDC = 0;
    }
    if (st.clientHwnd) win32::unregisterWindow(st.clientHwnd);
    if (st.hwnd) win32::unregisterWindow(st.hwnd);
    st.hwnd = st.clientHwnd = 0;
    f.attachCanvas(nullptr);
    QWidget* window = f.windowWidget();
    if (st.frame) {
        // Top-level windows kept above the frame outlive it.
        for (Form* other : r.loaded) {
            QWidget* c = other->clientWidget();
            if (c && !other->isMDIChild() && c->parentWidget() == window) {
                // setParent hides a window, so one that was visible has to be shown again.
                bool shown = c->isVisible();
                c->setParent(nullptr, c->windowFlags());
                if (shown) c->show();
            }
        }
    }
    if (st.sub) {
        // Taken out of the area first, so that the area no longer manages a window that is about
        // to be deleted.
        if (QMdiArea* area = st.sub->mdiArea()) area->removeSubWindow(st.sub);
    }
    if (window) {
        window->hide();
        // An invalid value removes the property, which is what formGone tests. The tags go now
        // because deletion waits for the event loop: the event being handled may come from this
        // very window.
        window->setProperty("vb.form", QVariant());
        if (st.client) st.client->setProperty("vb.form", QVariant());
        if (st.area) st.area->viewport()->setProperty("vb.form", QVariant());
        window->deleteLater();
    }
    st.client = nullptr;
    st.sub = nullptr;
    st.frame = nullptr;
    st.area = nullptr;
    st.visible = false;
    st.loaded = false;
    st.unloading = false;
    // Empties the default instance, so that the next touch makes a new form.
    if (st.defaultSlot) {
        FormRuntime::clearDefault(*st.defaultSlot);
        st.defaultSlot = nullptr;
    }
    // Forms the runtime does not own belong to whoever created them and can be loaded again. By
    // now loaded is false, so the destructor of a released form does not tear it down twice.
    bool owned = std::any_of(r.owned.begin(), r.owned.end(), [&f](const auto& p) { return p.get() == &f; });
    if (owned) releaseLater(&f);
}

}  // namespace detail

// --- Form ---

using detail::FormRuntime;
using detail::FormState;

Form::Form(const FormDesign& design) : design_(design), st_(std::make_unique<FormState>()) { st_->form = this; }

Form::~Form() {
    if (st_->loaded) {
        // Cleared first so that teardown leaves the slot alone. Without an application object, as
        // when a form is destroyed after the program's main part, the widgets are not touched.
        st_->defaultSlot = nullptr;
        if (QCoreApplication::instance()) FormRuntime::teardown(*this);
    }
}

// Members are only recorded here; load matches them to the design entries by name.
void Form::bind(Control* c) { st_->bound.push_back(c); }
void Form::bind(detail::ControlArrayBase* a) { st_->arrays.push_back(a); }

const std::string& Form::Name() const { return design_.name; }
bool Form::isLoaded() const { return st_->loaded; }

void Form::Show(Integer modal) { FormRuntime::show(*this, modal); }
void Form::Hide() { FormRuntime::hide(*this); }

std::string Form::Caption() const { return st_->caption; }

void Form::setCaption(const std::string& caption) {
    // Read before the caption changes, because the caption is part of what hasTitleBar tests.
    const bool titled = hasTitleBar(*this);
    st_->caption = caption;
    QWidget* w = windowWidget();
    if (!w) return;
    w->setWindowTitle(detail::qs(caption));
    // A window without a control box has a caption bar (and with it a frame) only while it has a
    // caption, as a question box that takes its caption after it loads.
    if (hasTitleBar(*this) != titled && (w->isWindow() || st_->sub)) {
        // setWindowFlags hides the window and can move it, so visibility and place are saved and
        // put back.
        const bool shown = w->isVisible();
        const QPoint at = w->pos();
        w->setWindowFlags(windowFlagsFor(*this, st_->sub != nullptr));
        w->move(at);
        if (shown) w->show();
    }
}

QWidget* Form::clientWidget() const { return st_->client; }

// The outermost widget: the MDI frame, the child's subwindow or the client itself. Null while the
// form is not loaded.
QWidget* Form::windowWidget() const {
    if (st_->frame) return st_->frame;
    if (st_->sub) return st_->sub;
    return st_->client;
}

QMdiSubWindow* Form::subWindow() const { return st_->sub; }

int Form::frameLeftPx() const { return framePx(*this); }
int Form::frameTopPx() const { return framePx(*this) + (hasTitleBar(*this) ? 19 : 0); }
Single Form::frameWidthTwips() const { return pixelsToTwipsX(2 * framePx(*this)); }
// A sizable form with a title adds 2 * 4 + 19 = 27 pixels, or 405 twips at 15 per pixel.
Single Form::frameHeightTwips() const { return pixelsToTwipsY(2 * framePx(*this) + (hasTitleBar(*this) ? 19 : 0)); }

namespace {

// The window's outer rectangle in pixels: a child's in the MDI client, a top-level one's on the
// screen.
QRect outerPx(const Form& f) {
    const FormState& st = f.state();
    if (st.frame) return st.frame->frameGeometry();
    if (st.sub) return st.sub->geometry();
    if (!st.client) return QRect();
    // The exact reverse of what applyOuter does for a top-level window; the two must stay in step,
    // or the getters would not recognise the rectangle that was last set.
    QRect g = st.client->geometry();
    return QRect(g.x() - f.frameLeftPx(), g.y() - f.frameTopPx(), g.width() + twipsToPixelsX(f.frameWidthTwips()),
                 g.height() + twipsToPixelsY(f.frameHeightTwips()));
}

void applyOuter(Form& f, Single l, Single t, Single w, Single h) {
    FormState& st = f.state();
    // The widget calls below may raise Resize at once; a size its handler sets must stick.
    const unsigned set = ++st.geometrySets;
    // Pixels are whole, so twips can be lost here: 100 twips at 15 per pixel fall between 6 and 7
    // pixels, which would read back as 90 or 105.
    int x = twipsToPixelsX(l), y = twipsToPixelsY(t);
    int pw = std::max(0, twipsToPixelsX(w)), ph = std::max(0, twipsToPixelsY(h));
    if (st.frame) {
        st.frame->move(x, y);
        st.frame->resize(pw, ph);
    } else if (st.sub) {
        // A fixed size also blocks resize, so a fixed border needs its new size set as the fixed
        // one.
        if (fixedBorder(f.BorderStyle())) st.sub->setFixedSize(pw, ph);
        else st.sub->resize(pw, ph);
        st.sub->move(x, y);
        if (st.client) st.client->setGeometry(st.sub->contentsRect());
    } else if (st.client) {
        int cw = std::max(0, pw - twipsToPixelsX(f.frameWidthTwips()));
        int ch = std::max(0, ph - twipsToPixelsY(f.frameHeightTwips()));
        if (fixedBorder(f.BorderStyle()) || f.BorderStyle() == vbBSNone) st.client->setFixedSize(cw, ch);
        else st.client->resize(cw, ch);
        st.client->move(x + f.frameLeftPx(), y + f.frameTopPx());
    }
    // A different count means that a handler set the geometry during the calls above. Its values
    // are already stored, and this older call must not overwrite them.
    if (st.geometrySets != set) return;
    st.left = l;
    st.top = t;
    st.width = w;
    st.height = h;
    // While the window still has this rectangle, the getters return the exact twips stored above;
    // once it has been moved or sized by other means, they convert its pixels.
    st.appliedPx = outerPx(f);
    FormRuntime::clientResized(f);
}

void needLoaded(Form& f) {
    if (!f.isLoaded()) FormRuntime::load(f);
}

}  // namespace

Single Form::Left() const {
    QRect r = outerPx(*this);
    return r == st_->appliedPx ? st_->left : pixelsToTwipsX(r.x());
}
Single Form::Top() const {
    QRect r = outerPx(*this);
    return r == st_->appliedPx ? st_->top : pixelsToTwipsY(r.y());
}
Single Form::Width() const {
    QRect r = outerPx(*this);
    return r == st_->appliedPx ? st_->width : pixelsToTwipsX(r.width());
}
Single Form::Height() const {
    QRect r = outerPx(*this);
    return r == st_->appliedPx ? st_->height : pixelsToTwipsY(r.height());
}

void Form::setLeft(Single v) {
    needLoaded(*this);
    // The other three values are read back as they were set, so setting one property many times
    // does not make the others drift by rounding.
    applyOuter(*this, v, Top(), Width(), Height());
}
void Form::setTop(Single v) {
    needLoaded(*this);
    applyOuter(*this, Left(), v, Width(), Height());
}
void Form::setWidth(Single v) {
    needLoaded(*this);
    if (v < 0) raise(errInvalidPropertyValue);
    applyOuter(*this, Left(), Top(), v, Height());
}
void Form::setHeight(Single v) {
    needLoaded(*this);
    if (v < 0) raise(errInvalidPropertyValue);
    applyOuter(*this, Left(), Top(), Width(), v);
}
void Form::Move(Single left, Single top) {
    needLoaded(*this);
    applyOuter(*this, left, top, Width(), Height());
}
void Form::Move(Single left, Single top, Single width, Single height) {
    needLoaded(*this);
    if (width < 0 || height < 0) raise(errInvalidPropertyValue);
    applyOuter(*this, left, top, width, height);
}

Integer Form::WindowState() const {
    QWidget* w = windowWidget();
    if (!w) return vbNormal;
    // Asked first, because Qt keeps the maximized flag on a window that was minimized from that
    // state; such a window counts as minimized.
    if (w->isMinimized()) return vbMinimized;
    if (w->isMaximized()) return vbMaximized;
    return vbNormal;
}

void Form::setWindowState(Integer state) {
    needLoaded(*this);
    QWidget* w = windowWidget();
    switch (state) {
    case vbNormal: w->showNormal(); break;
    case vbMinimized: w->showMinimized(); break;
    case vbMaximized: w->showMaximized(); break;
    default: raise(errInvalidPropertyValue);
    }
    // The calls above also show a hidden window, so the form now counts as visible. Marking it as
    // shown once keeps a later Show from applying the design's window state over this one.
    if (!st_->visible) {
        st_->visible = true;
        st_->shownOnce = true;
    }
    FormRuntime::stateChanged(*this);
}

bool Form::Visible() const { return st_->loaded && st_->visible; }

void Form::setVisible(bool on) {
    if (on) Show();
    else Hide();
}

void Form::setEnabled(bool on) {
    enabled_ = on;
    if (st_->client) st_->client->setEnabled(on);
}

// A new back colour clears what was drawn on the form; without AutoRedraw a paint is then owed, so
// that the form can draw again.
void Form::setBackColor(Long c) {
    backColor_ = c;
    if (st_->area) st_->area->viewport()->update();
    if (st_->client) {
        if (!AutoRedraw()) markPaintOwed();
        Cls();
    }
}

void Form::setForeColor(Long c) {
    foreColor_ = c;
    syncSurfaceStyle();
}

void Form::applyFont() {
    if (st_->client) st_->client->setFont(makeFont(font_));
    syncSurfaceStyle();
}
void Form::setFontName(const std::string& name) {
    font_.name = name;
    applyFont();
}
void Form::setFontSize(Single size) {
    // Written this way round so that a NaN is refused along with zero and negative sizes.
    if (!(size > 0)) raise(errInvalidPropertyValue);
    font_.size = size;
    applyFont();
}
void Form::setFontBold(bool b) {
    font_.bold = b;
    applyFont();
}
void Form::setFontItalic(bool b) {
    font_.italic = b;
    applyFont();
}

QFont Form::drawFont() const { return makeFont(font_); }

void Form::setMousePointer(Integer pointer) {
    mousePointer_ = pointer;
    if (st_->client) {
        if (pointer == vbDefault) st_->client->unsetCursor();
        else st_->client->setCursor(detail::cursorFor(pointer, QImage()));
    }
}

void Form::setMouseIcon(const QImage& icon) {
    if (st_->client) st_->client->setCursor(detail::cursorFor(vbCustom, icon));
}

void Form::setIcon(const QImage& icon) {
    icon_ = icon;
    if (QWidget* w = windowWidget()) w->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

// Asking for the handle loads the form, and with it runs Form_Load, since the handle exists only
// while the window does.
win32::HWND Form::hWnd() const {
    if (!st_->loaded) FormRuntime::load(const_cast<Form&>(*this));
    return st_->hwnd;
}

const std::vector<Control*>& Form::Controls() const { return st_->controls; }

// The name must match exactly, including case. A control outside an array is created with index
// -1.
Control* Form::findControl(const std::string& name, Integer index) const {
    for (Control* c : st_->controls)
        if (c->Name() == name && c->Index() == index) return c;
    return nullptr;
}

Control& Form::controlNamed(const std::string& name, Integer index) const {
    Control* c = findControl(name, index);
    if (!c) raise(730, "Control '" + name + "' not found");
    return *c;
}

Control* Form::ActiveControl() const {
    QWidget* fw = QApplication::focusWidget();
    if (!fw) return nullptr;
    Control* c = Control::fromWidget(fw);
    // The focus may be in another form's control, which gives null here.
    return c && &c->Parent() == this ? c : nullptr;
}

void Form::SetFocus() {
    if (!st_->loaded || !st_->visible || !enabled_) raise(errInvalidCall);
    if (st_->sub) {
        if (auto* area = st_->sub->mdiArea()) area->setActiveSubWindow(st_->sub);
    }
    QWidget* w = windowWidget();
    w->activateWindow();
    w->raise();
    if (st_->client) st_->client->setFocus(Qt::OtherFocusReason);
    // Qt sends no signal when the child was already the area's active one, so the activation is
    // reported directly; activated ignores it if the form is already on record.
    if (st_->sub) FormRuntime::activated(*this, true);
}

void Form::Refresh() {
    if (!st_->loaded) return;
    repaintCanvas();
    if (QWidget* w = windowWidget()) w->update();
}

void Form::ZOrder(Integer position) {
    QWidget* w = windowWidget();
    if (!w) return;
    if (position == vbBringToFront) w->raise();
    else w->lower();
}

void Form::PopupMenu(Menu& menu, Integer flags) {
    QPoint g = QCursor::pos();
    // The chosen entry's Click may unload this form, and the scope keeps it alive until the call
    // has ended. When nothing is chosen, popupMenu returns null.
    detail::HandlerScope scope;
    if (Menu* chosen = windowDialogDriver().popupMenu(menu, flags, g.x(), g.y())) chosen->Click();
}

void Form::PopupMenu(Menu& menu, Integer flags, Single x, Single y) {
    // From the form's scale units to twips and then to whole pixels, cutting off fractions: with a
    // unit of 1 twip, 1500 becomes 100 pixels at 15 per pixel.
    QPoint p(static_cast<int>(x * scaleUnitTwips() / Screen.TwipsPerPixelX()),
             static_cast<int>(y * scaleUnitTwips() / Screen.TwipsPerPixelY()));
    QPoint g = st_->client ? st_->client->mapToGlobal(p) : p;
    detail::HandlerScope scope;
    if (Menu* chosen = windowDialogDriver().popupMenu(menu, flags, g.x(), g.y())) chosen->Click();
}

// --- MDIForm ---

MDIForm::MDIForm(const FormDesign& design) : Form(design) {}
MDIForm::~MDIForm() = default;

Form* MDIForm::ActiveForm() const {
    Form* f = rt().activeChild;
    return f && vb::isLoaded(f) ? f : nullptr;
}

win32::HWND MDIForm::clientHWnd() const { return state().clientHwnd; }

// Creates a 1 by 1 surface if there is none yet, so a caller gets a usable image even before the
// form is loaded.
win32::Surface& MDIForm::clientSurface() {
    FormState& st = state();
    if (!st.mdiClientSurface) {
        st.mdiClientSurface = std::make_unique<win32::Surface>();
        st.mdiClientSurface->image = QImage(1, 1, QImage::Format_RGB32);
    }
    return *st.mdiClientSurface;
}

QWidget* MDIForm::mdiArea() const { return state().area; }

Single MDIForm::ClientAreaWidth() const { return state().area ? pixelsToTwipsX(state().area->viewport()->width()) : 0; }
Single MDIForm::ClientAreaHeight() const {
    return state().area ? pixelsToTwipsY(state().area->viewport()->height()) : 0;
}

// --- References ---

FormRef::FormRef(Form* form) : form_(form) {
    // A weak token from the form's state. It expires with the form, which lets get find out that
    // the form is gone without touching it.
    if (form) alive_ = form->state().alive;
}

Form* FormRef::get() const {
    // The token is tested before the form is used. A form that exists but is unloaded also gives
    // null, and the reference works again after a reload.
    if (!form_ || alive_.expired()) return nullptr;
    return form_->isLoaded() ? form_ : nullptr;
}

// --- The collection ---

std::vector<Form*> Forms() { return rt().loaded; }

MDIForm* theMDIForm() {
    for (Form* f : rt().loaded)
        if (f->isMDIForm()) return static_cast<MDIForm*>(f);
    return nullptr;
}

bool isLoaded(const Form* form) {
    if (!form) return false;
    auto& l = rt().loaded;
    // Only the address is compared and the form is not read, so a pointer to a deleted form may be
    // passed.
    return std::find(l.begin(), l.end(), form) != l.end();
}

bool Unload(Form& form, Integer unloadMode) { return FormRuntime::unload(form, unloadMode); }

void unloadAllForms() {
    detail::HandlerScope scope;
    // The first pass takes the ordinary forms, the second the MDI frame, each in reverse load
    // order. Forms are checked again before their turn, since unloading one may have unloaded
    // others.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Form*> list = rt().loaded;
        std::reverse(list.begin(), list.end());
        for (Form* f : list) {
            if (!isLoaded(f) || f->isMDIForm() != (pass == 1)) continue;
            try {
                // A handler can neither cancel nor fail its way out: if unload refuses or throws,
                // the form is torn down all the same.
                if (!FormRuntime::unload(*f, vbFormCode)) FormRuntime::teardown(*f);
            } catch (...) { FormRuntime::teardown(*f); }
        }
    }
}

namespace detail {

DefaultFormBase::~DefaultFormBase() {
    // The form can outlive this slot, and its teardown must not write to a slot that is gone.
    if (instance_) instance_->state().defaultSlot = nullptr;
}

Form& DefaultFormBase::touch() {
    if (instance_) return *instance_;
    Form* f = make();
    // Set before loading, so that code in Form_Load which uses the default form reaches this one
    // instead of creating a second.
    instance_ = f;
    f->state().defaultSlot = this;
    try {
        adoptForm(f);
    } catch (...) {
        instance_ = nullptr;
        throw;
    }
    if (!instance_) raise(364, "Object was unloaded");  // it unloaded itself while loading
    return *instance_;
}

bool DefaultFormBase::Unload(Integer unloadMode) {
    // No form is made just to be unloaded.
    if (!instance_) return true;
    return FormRuntime::unload(*instance_, unloadMode);
}

}  // namespace detail

void setUnhandledErrorHandler(std::function<void(const Error&, const std::string&)> handler) {
    // An empty function brings back the message on the standard error stream.
    rt().onError = std::move(handler);
}
// Holds the latest error until another replaces it or clearLastUnhandledError is called.
const std::optional<Error>& lastUnhandledError() { return rt().lastError; }
void clearLastUnhandledError() { rt().lastError.reset(); }

}  // namespace vb
