/*
 * Runs one drag at a time through a single shared controller, which keeps the source, the target
 * now under the pointer and the last position there. Pointer moves are turned into a target and a
 * point in its units, and a change of target becomes a leave followed by an enter. Every ending
 * goes through one routine that clears the state and the pointer's indicator before a drop is
 * raised. Controls and forms are held by plain pointers, so they must be forgotten before they are
 * destroyed.
 */
#include "platform/forms/drag.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>
#include <QWidget>

#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"

namespace vb {

namespace {

// The outline that follows the pointer when the source has no drag icon.
class Outline : public QWidget {
public:
    explicit Outline(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QPen pen(Qt::black);
        pen.setStyle(Qt::DotLine);
        pen.setWidth(2);
        p.setPen(pen);
        // The pen is two pixels wide and centred on the rectangle's edge, so the inset keeps its
        // outer half inside the widget.
        p.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

}  // namespace

DragController& DragController::instance() {
    // Allocated once and never deleted, so it stays usable while other static objects are
    // destroyed at exit.
    static DragController* d = new DragController;
    return *d;
}

void DragController::begin(Control& source) {
    // Beginning again with the same source keeps the drag as it is; another source first cancels
    // the running drag, leave event included.
    if (source_ == &source) return;
    if (source_) cancel();
    source_ = &source;
    current_ = Target{};
    if (!source.DragIcon().isNull()) {
        const QImage& icon = source.DragIcon();
        QApplication::setOverrideCursor(QCursor(QPixmap::fromImage(icon), icon.width() / 2, icon.height() / 2));
        cursorSet_ = true;
    } else if (QWidget* w = source.widget()) {
        // The outline is a child of the top-level window, so it can move outside the source's own
        // container but is clipped to that window.
        QWidget* top = w->window();
        auto* o = new Outline(top);
        o->resize(w->size());
        indicator_ = o;
        // Where the pointer holds the source. Grabbed at (10, 5), the outline's corner stays 10
        // pixels left of and 5 above the pointer. It must be set before the outline is first
        // placed.
        grabOffset_ = w->mapFromGlobal(QCursor::pos());
        showIndicator(QCursor::pos());
    }
}

void DragController::hideIndicator() {
    if (indicator_) {
        indicator_->hide();
        // Deletion waits for the event loop, as this can run inside an event handler; the pointer
        // is cleared at once, so a second call does nothing.
        indicator_->deleteLater();
        indicator_ = nullptr;
    }
    if (cursorSet_) {
        // Override cursors form a stack, so one is taken off only if this drag put one on.
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}

void DragController::showIndicator(QPoint g) {
    if (!indicator_) return;
    QWidget* top = indicator_->parentWidget();
    indicator_->move(top->mapFromGlobal(g) - grabOffset_);
    indicator_->raise();
    indicator_->show();
}

// Leaves x and y untouched when nothing is found, so callers set them to 0 first.
DragController::Target DragController::targetAt(QPoint g, Single& x, Single& y) const {
    Target t;
    QWidget* w = QApplication::widgetAt(g);
    if (w == indicator_) w = nullptr;
    if (!w) return t;
    Control* c = Control::fromWidget(w);
    // Lines and shapes let the mouse through to what lies beneath.
    if (c && (c->is<Line>() || c->is<Shape>())) c = nullptr;
    if (c) {
        QWidget* client = c->clientWidget() ? c->clientWidget() : c->widget();
        QPoint p = client->mapFromGlobal(g);
        Single unit = c->unitTwips();
        // At 15 twips per pixel, a point 20 pixels in is 300 for a unit of one twip and 20 for a
        // unit of 15.
        x = static_cast<Single>(p.x() * Screen.TwipsPerPixelX() / unit);
        y = static_cast<Single>(p.y() * Screen.TwipsPerPixelY() / unit);
        t.control = c;
        return t;
    }
    Form* f = detail::formOfWidget(w);
    if (f && f->isLoaded() && f->clientWidget()) {
        QPoint p = f->clientWidget()->mapFromGlobal(g);
        Single unit = f->scaleUnitTwips();
        x = static_cast<Single>(p.x() * Screen.TwipsPerPixelX() / unit);
        y = static_cast<Single>(p.y() * Screen.TwipsPerPixelY() / unit);
        t.form = f;
    }
    return t;
}

void DragController::raiseOver(const Target& t, Single x, Single y, Integer state) {
    // Copied because the handler may end the drag and clear the member while the event is still
    // being raised.
    Control* src = source_;
    if (!src) return;
    detail::dispatch("DragOver", [&] {
        if (t.control) t.control->DragOver(*src, x, y, state);
        else if (t.form) t.form->Form_DragOver(*src, x, y, state);
    });
}

void DragController::over(const Target& t, Single x, Single y) {
    if (!source_) return;
    if (!(t == current_)) {
        Target before = current_;
        // The new target is stored before any event, so a handler that looks at or ends the drag
        // finds the current state. Going from A to B raises leave on A and enter on B; vbOver
        // comes with the next move.
        current_ = t;
        // The leave carries the last point inside the old target, in that target's units, not the
        // new one.
        if (!before.empty()) raiseOver(before, lastX_, lastY_, vbLeave);
        // The leave handler may have ended the drag, so the source is checked again.
        if (!t.empty() && source_) raiseOver(t, x, y, vbEnter);
    } else if (!t.empty()) {
        raiseOver(t, x, y, vbOver);
    }
    lastX_ = x;
    lastY_ = y;
}

void DragController::moveTo(QPoint g) {
    if (!source_) return;
    showIndicator(g);
    Single x = 0, y = 0;
    Target t = targetAt(g, x, y);
    over(t, x, y);
}

void DragController::finish(const Target& t, Single x, Single y, bool dropIt) {
    Control* src = source_;
    // All state is cleared before DragDrop is raised, so its handler sees no drag running and may
    // begin a new one.
    source_ = nullptr;
    current_ = Target{};
    hideIndicator();
    if (!dropIt || !src || t.empty()) return;
    detail::dispatch("DragDrop", [&] {
        if (t.control) t.control->DragDrop(*src, x, y);
        else if (t.form) t.form->Form_DragDrop(*src, x, y);
    });
}

void DragController::release(QPoint g) {
    if (!source_) return;
    Single x = 0, y = 0;
    Target t = targetAt(g, x, y);
    finish(t, x, y, true);
}

void DragController::dropAtPointer() { release(QCursor::pos()); }

void DragController::cancel() {
    if (!source_) return;
    Target before = current_;
    // The leave must come while the source is still set, since no event is raised without one.
    if (!before.empty()) raiseOver(before, lastX_, lastY_, vbLeave);
    finish(Target{}, 0, 0, false);
}

void DragController::moveOver(Control& target, Single x, Single y) {
    Target t;
    t.control = &target;
    over(t, x, y);
}

void DragController::moveOver(Form& target, Single x, Single y) {
    Target t;
    t.form = &target;
    over(t, x, y);
}

void DragController::drop() {
    // A copy is needed: finish takes its target by reference and empties current_ before using it.
    Target t = current_;
    finish(t, lastX_, lastY_, true);
}

void DragController::forget(const Control* c) {
    if (source_ == c) {
        source_ = nullptr;
        current_ = Target{};
        hideIndicator();
    }
    if (current_.control == c) current_ = Target{};
}

void DragController::forget(const Form* f) {
    // Reads the parent of the source and of the target, so it must be called while those controls
    // still exist.
    if (source_ && &source_->Parent() == f) forget(source_);
    if (current_.form == f) current_ = Target{};
    if (current_.control && &current_.control->Parent() == f) current_ = Target{};
}

void DragController::targetHidden(const Control* c) {
    // No leave is raised here; if the drag comes over the control again, it gets a fresh enter.
    if (current_.control == c) current_ = Target{};
}

namespace {
template <class Target>
void dragOnto(Control& source, Target& target, Single x, Single y) {
    DragController& d = DragController::instance();
    detail::HandlerScope scope;
    d.begin(source);
    // The first call raises vbEnter and the second, on an unchanged target, vbOver.
    d.moveOver(target, x, y);
    d.moveOver(target, x, y);
    d.drop();
}
}  // namespace

void simulateDrag(Control& source, Control& target, Single x, Single y) { dragOnto(source, target, x, y); }
void simulateDrag(Control& source, Form& target, Single x, Single y) { dragOnto(source, target, x, y); }

}  // namespace vb
