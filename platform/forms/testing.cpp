/*
 * Plays mouse and keyboard input into forms by building Qt events and delivering them directly to
 * widgets, so handlers run before the call returns. Mouse actions go either through send, which
 * finds the child under the point, or through pressRelease, which hits the given widget itself;
 * keys go to a focus widget. Points are pixels in the widget's own coordinates. ModalScript works
 * the other way round: a timer polls for the expected modal window and runs a queued action once
 * it is on top.
 */
#include "platform/forms/testing.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include "platform/forms/fit.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"
#include "platform/vb/cp1252.h"

namespace vb::testing {

namespace {

// Gives the widget that mouse events start from. A picture box uses its client widget when it has
// one, so points count from there. Hidden controls raise an error, since input to them would prove
// nothing.
QWidget* need(Control& c) {
    if (!c.widget()) raise(errObjectNotSet, "Control " + c.Name() + " has no window");
    if (!c.widget()->isVisible()) raise(errInvalidCall, "Control " + c.Name() + " is not shown (is its form shown?)");
    return c.clientWidget() && c.is<PictureBox>() ? c.clientWidget() : c.widget();
}

Qt::MouseButton qtButton(Integer b) {
    switch (b) {
    case vbRightButton: return Qt::RightButton;
    case vbMiddleButton: return Qt::MiddleButton;
    default: return Qt::LeftButton;
    }
}

Qt::KeyboardModifiers qtMods(Integer shift) {
    Qt::KeyboardModifiers m;
    if (shift & vbShiftMask) m |= Qt::ShiftModifier;
    if (shift & vbCtrlMask) m |= Qt::ControlModifier;
    if (shift & vbAltMask) m |= Qt::AltModifier;
    return m;
}

// The innermost widget at a point: the one the window system would give the event.
QWidget* deepest(QWidget* w, QPoint& p) {
    // p is carried along: each turn restates it in the coordinates of the child found. When no
    // child lies there, w comes back with p unchanged.
    while (QWidget* child = w->childAt(p)) {
        p = child->mapFrom(w, p);
        w = child;
    }
    return w;
}

// button is the one that changed, held the ones down after the event: a left release passes
// LeftButton and NoButton. The child under the point is looked up anew for each event.
void send(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods) {
    QPoint local = p;
    QWidget* target = deepest(w, local);
    QMouseEvent e(type, QPointF(local), QPointF(target->mapToGlobal(local)), button, held, mods);
    QApplication::sendEvent(target, &e);
}

// A press and release at a point of the widget itself, whatever child lies there.
void pressRelease(QWidget* w, QPoint p, Qt::MouseButton button) {
    QPointF global(w->mapToGlobal(p));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), global, button, button, {});
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), global, button, Qt::NoButton, {});
    QApplication::sendEvent(w, &release);
}

}  // namespace

void click(Control& c) {
    QWidget* w = need(c);
    // The middle of the widget: 200 by 30 pixels gives the point (100, 15).
    click(c, w->width() / 2, w->height() / 2);
}

void click(Control& c, int x, int y) {
    QWidget* w = need(c);
    detail::HandlerScope scope;
    send(w, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton, {});
    send(w, QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton, {});
}

namespace {
// A left double click as the window system delivers it: press, release, double click, release.
void doubleClickAt(QWidget* w, QPoint p) {
    detail::HandlerScope scope;
    send(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, {});
    send(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
    send(w, QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton, {});
    send(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, {});
}
}  // namespace

void dblClick(Control& c) {
    QWidget* w = need(c);
    doubleClickAt(w, QPoint(w->width() / 2, w->height() / 2));
}

void mouseDown(Control& c, Integer button, int x, int y, Integer shift) {
    detail::HandlerScope scope;
    send(need(c), QEvent::MouseButtonPress, QPoint(x, y), qtButton(button), qtButton(button), qtMods(shift));
}

void mouseUp(Control& c, Integer button, int x, int y, Integer shift) {
    detail::HandlerScope scope;
    send(need(c), QEvent::MouseButtonRelease, QPoint(x, y), qtButton(button), Qt::NoButton, qtMods(shift));
}

// buttons is a mask of the buttons held during the move, as in a drag; 0 is a plain move. The
// event's own button is NoButton, since none changes.
void mouseMove(Control& c, int x, int y, Integer buttons) {
    Qt::MouseButtons held;
    if (buttons & vbLeftButton) held |= Qt::LeftButton;
    if (buttons & vbRightButton) held |= Qt::RightButton;
    if (buttons & vbMiddleButton) held |= Qt::MiddleButton;
    detail::HandlerScope scope;
    send(need(c), QEvent::MouseMove, QPoint(x, y), Qt::NoButton, held, {});
}

// The event goes to the client area itself, even when a control lies at that point.
void clickForm(Form& f, int x, int y, Integer button) {
    QWidget* w = f.clientWidget();
    if (!w) raise(errObjectNotSet);
    detail::HandlerScope scope;
    pressRelease(w, QPoint(x, y), qtButton(button));
}

void dblClickForm(Form& f, int x, int y) {
    QWidget* w = f.clientWidget();
    if (!w) raise(errObjectNotSet);
    doubleClickAt(w, QPoint(x, y));
}

void choose(ListBox& list, Integer index) {
    list.syncWidget();
    auto* l = qobject_cast<QListWidget*>(list.widget());
    if (!l || !l->item(index)) raise(errInvalidPropertyValue);
    QRect r = l->visualItemRect(l->item(index));
    // A row scrolled out of view has no point to click, so it is brought in first. Its rectangle
    // is read again because scrolling moves the rows.
    if (!r.isValid() || !l->viewport()->rect().intersects(r)) {
        l->scrollToItem(l->item(index));
        r = l->visualItemRect(l->item(index));
    }
    detail::HandlerScope scope;
    pressRelease(l->viewport(), r.center(), Qt::LeftButton);
}

void choose(ComboBox& combo, Integer index) {
    auto* c = qobject_cast<QComboBox*>(combo.widget());
    if (!c || index < 0 || index >= c->count()) raise(errInvalidPropertyValue);
    detail::HandlerScope scope;
    // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so it is
    // emitted by hand. It goes out even when the entry was already the current one.
    c->setCurrentIndex(index);
    emit c->activated(index);
}

void dragThumb(ScrollBar& bar, Integer value) {
    auto* s = qobject_cast<QScrollBar*>(bar.widget());
    if (!s) raise(errObjectNotSet);
    detail::HandlerScope scope;
    // While the slider is down a new position counts as dragging. Letting go emits the release and
    // applies a position that the value has not followed yet. Qt keeps the position within the
    // bar's range.
    s->setSliderDown(true);
    s->setSliderPosition(value);
    s->setSliderDown(false);
}

void clickTab(SSTab& tab, Integer index) {
    QWidget* strip = tab.tabStrip();
    if (!strip) raise(errObjectNotSet);
    detail::HandlerScope scope;
    pressRelease(strip, tab.tabRect(index).center(), Qt::LeftButton);
}

namespace {
void keyInto(QWidget* w, Integer keyCode, Integer shift, const std::string& text) {
    int qk = detail::qtKeyOf(keyCode);
    Qt::KeyboardModifiers mods = qtMods(shift);
    // The first byte of text is used, read as code page 1252: byte 0x80 becomes the euro sign.
    // Without text, Return, Escape and Backspace get the control character a real keyboard would
    // send.
    QString t = text.empty() ? QString() : QString(QChar(cp1252ToUnicode(static_cast<unsigned char>(text[0]))));
    if (t.isEmpty() && keyCode == vbKeyReturn) t = "\r";
    if (t.isEmpty() && keyCode == vbKeyEscape) t = QString(QChar(27));
    if (t.isEmpty() && keyCode == vbKeyBack) t = QString(QChar(8));
    detail::HandlerScope scope;
    QKeyEvent press(QEvent::KeyPress, qk, mods, t);
    detail::deliverKey(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qk, mods, t);
    detail::deliverKey(w, &release);
}
}  // namespace

void key(Form& f, Integer keyCode, Integer shift, const std::string& text) {
    // The widget with the focus wins when it belongs to this form; otherwise the active control is
    // used, and last the client area.
    QWidget* w = nullptr;
    if (Control* c = f.ActiveControl()) w = c->widget();
    if (QWidget* fw = QApplication::focusWidget(); fw && detail::formOfWidget(fw) == &f) w = fw;
    if (!w) w = f.clientWidget();
    if (!w) raise(errObjectNotSet);
    keyInto(w, keyCode, shift, text);
}

void key(Control& c, Integer keyCode, Integer shift, const std::string& text) {
    QWidget* w = c.widget();
    if (!w) raise(errObjectNotSet);
    // The focus moves first, so focus handlers run before the key arrives. The key then goes to
    // the focus proxy or to a focused widget inside the control, where there is one.
    w->setFocus(Qt::OtherFocusReason);
    if (QWidget* proxy = w->focusProxy()) w = proxy;
    if (QWidget* fw = QApplication::focusWidget(); fw && (fw == w || w->isAncestorOf(fw))) w = fw;
    keyInto(w, keyCode, shift, text);
}

void keyToActiveWindow(Integer keyCode, Integer shift) {
    // The window that takes the keys: the topmost modal one while there is one.
    QWidget* window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    QWidget* w = QApplication::focusWidget();
    // When the focus lies in another window, the window's own remembered focus widget takes the
    // key, or the window itself if it has none.
    if (window && (!w || w->window() != window)) w = window->focusWidget() ? window->focusWidget() : window;
    if (!w) raise(errObjectNotSet);
    int qk = detail::qtKeyOf(keyCode);
    QString t = keyCode == vbKeyReturn ? QString("\r") : keyCode == vbKeyEscape ? QString(QChar(27)) : QString();
    // The press may close the window and delete the widget. QPointer then turns null and the
    // release is left out.
    QPointer<QWidget> target = w;
    QKeyEvent press(QEvent::KeyPress, qk, qtMods(shift), t);
    QApplication::sendEvent(w, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, qk, qtMods(shift), t);
    QApplication::sendEvent(target, &release);
}

struct ModalScript::Impl {
    QTimer timer;
};

// Polls every 5 ms, which needs a running event loop. The timer belongs to impl_ and dies with
// this object, so no poll outlives it.
ModalScript::ModalScript() : impl_(std::make_unique<Impl>()) {
    impl_->timer.setInterval(5);
    QObject::connect(&impl_->timer, &QTimer::timeout, [this] { poll(); });
    impl_->timer.start();
}

ModalScript::~ModalScript() = default;

// Windows are expected in the order they are queued. The object is returned so that calls can be
// chained.
ModalScript& ModalScript::when(std::string title, std::function<void()> act) {
    steps_.push_back({std::move(title), std::move(act)});
    return *this;
}

void ModalScript::poll() {
    if (steps_.empty()) return;
    QWidget* top = QApplication::activeModalWidget();
    QString title = top ? top->windowTitle() : QString();
    if (top && detail::cp(title) == steps_.front().first) {
        // The step leaves the queue before it runs, so polls made while its action is busy already
        // look for the next title.
        auto step = std::move(steps_.front());
        steps_.pop_front();
        seen_.push_back(step.first);
        waited_ = 0;
        // The step runs from an event of its own: a window it opens runs its loop there, and the
        // polls go on inside that loop.
        QTimer::singleShot(0, qApp, std::move(step.second));
        return;
    }
    // The 1000th poll without the expected title gives up, after about 5 seconds at 5 ms each. A
    // match starts the count again.
    if (++waited_ < 1000) return;
    failure_ =
        "no modal window titled \"" + steps_.front().first + "\" came; the top one was \"" + detail::cp(title) + "\"";
    // Cleared after the message is built, which still needs the first title, and before the
    // windows are closed, so no step fires during that.
    steps_.clear();
    while (QWidget* m = QApplication::activeModalWidget()) {
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        else if (Form* f = detail::formOfWidget(m)) Unload(*f);
        else m->hide();
        DoEvents();
        // A window that stays on top after being told to close ends the loop, which would
        // otherwise spin forever.
        if (QApplication::activeModalWidget() == m) break;
    }
}

// Sends one key per byte. "b" gives vbKeyA + 1 without shift, "B" the same code with shift. Other
// characters, such as a comma, have code 0 and are carried by the text alone.
void type(Control& c, const std::string& text) {
    for (char ch : text) {
        auto u = static_cast<unsigned char>(ch);
        Integer code = 0;
        Integer shift = 0;
        if (u >= 'a' && u <= 'z') code = static_cast<Integer>(vbKeyA + (u - 'a'));
        else if (u >= 'A' && u <= 'Z') code = static_cast<Integer>(vbKeyA + (u - 'A')), shift = vbShiftMask;
        else if (u >= '0' && u <= '9') code = static_cast<Integer>(vbKey0 + (u - '0'));
        else if (u == ' ') code = vbKeySpace;
        key(c, code, shift, std::string(1, ch));
    }
}

void flush() { DoEvents(); }

std::vector<std::string> captionsThatDoNotFit(Form& f) { return textsThatDoNotFit(f); }

QImage grab(Form& f) {
    QWidget* w = f.windowWidget();
    if (!w) raise(errObjectNotSet);
    // The widget paints itself into the picture, so windows lying over it do not show. One fixed
    // format without transparency keeps pictures comparable.
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace vb::testing
