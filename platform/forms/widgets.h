#pragma once
// The Qt widgets the controls show themselves with. Not for game code.
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/forms/controls.h"
#include "platform/forms/runtime.h"

namespace vb::detail {

// Raises a control's event from a signal of one of its widgets, through dispatch; the handler
// takes the signal's arguments. A widget speaks for its control only until the control lets go
// of it (it then waits for its deferred deletion), and not while quiet is set (the control
// pushing its own state to the widget).
template <class Sender, class Signal, class Handler>
void onSignal(Sender* w, Signal signal, const Control* c, const char* event, Handler handler,
              const bool* quiet = nullptr) {
    QObject::connect(w, signal, w, [w, c, event, handler, quiet](auto... args) {
        if (Control::fromWidget(w) != c || (quiet && *quiet)) return;
        dispatch(event, [&] { handler(args...); });
    });
}

// Raises a control's mouse events from a Qt mouse event on one of its widgets; with clicks, the
// control is windowless in Visual Basic (labels, images, picture boxes) and also gets Click and
// DblClick from the mouse.
void controlMouse(Control* c, QWidget* receiver, QMouseEvent* e, bool clicks);
void formMouse(Form* f, QWidget* receiver, QMouseEvent* e);
// Watches the mouse on a standard widget and its inner widgets for a control's mouse events.
void relayMouse(QWidget* w);

// A widget that paints itself through its control and takes the mouse for it.
class PaintedWidget : public QWidget {
public:
    PaintedWidget(Control* c, QWidget* parent, std::function<void(QWidget*)> paint)
        : QWidget(parent), control_(c), paint_(std::move(paint)) {
        setMouseTracking(true);
    }
    void setTransparentForMouse(bool on) { setAttribute(Qt::WA_TransparentForMouseEvents, on); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (mine()) paint_(this);
    }
    void mousePressEvent(QMouseEvent* e) override { own(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { own(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { own(e); }
    void mouseMoveEvent(QMouseEvent* e) override { own(e); }
    // A widget that takes the focus paints it (a picture box shows a focus frame).
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }

private:
    // False once the control let go of the widget (it waits for its deferred deletion).
    bool mine() const { return Control::fromWidget(this) == control_; }
    void own(QMouseEvent* e) {
        if (mine()) controlMouse(control_, this, e, true);
    }
    Control* control_;
    std::function<void(QWidget*)> paint_;
};

// The inner area of a picture box: its persistent image and its children.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(PictureBox* p, QWidget* parent) : QWidget(parent), pic_(p) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (mine()) pic_->paintCanvas(this);
    }
    void resizeEvent(QResizeEvent*) override {
        if (mine()) pic_->canvasResized();
    }
    void mousePressEvent(QMouseEvent* e) override { own(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { own(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { own(e); }
    void mouseMoveEvent(QMouseEvent* e) override { own(e); }

private:
    bool mine() const { return Control::fromWidget(this) == pic_; }
    void own(QMouseEvent* e) {
        // A child that let the event pass up is not the picture box's.
        if (!mine() || childAt(e->position().toPoint())) return;
        controlMouse(pic_, this, e, true);
    }
    PictureBox* pic_;
};

// A frame's box: its children are placed from its outer corner; the etched border runs through
// the middle of the caption's line, the caption over it at the left, as Visual Basic draws it.
class FrameBox : public QGroupBox {
public:
    FrameBox(Frame* f, QWidget* parent) : QGroupBox(parent), frame_(f) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        if (Control::fromWidget(this) != frame_) return;
        QFontMetrics fm(font());
        int top = fm.height() / 2;
        if (!isFlat()) {
            QRect r = rect().adjusted(0, top, -1, -1);
            p.setPen(QColor(128, 128, 128));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(QColor(255, 255, 255));
            p.drawRect(r.adjusted(1, 1, 0, 0));
        }
        QString t = title();
        if (t.isEmpty()) return;
        QRect tr = fm.boundingRect(QRect(8, 0, width() - 16, fm.height()), Qt::TextShowMnemonic | Qt::AlignLeft, t);
        p.fillRect(tr.adjusted(-2, 0, 2, 0), palette().color(QPalette::Window));
        p.setPen(isEnabled() ? palette().color(QPalette::WindowText) : QColor(128, 128, 128));
        p.drawText(QRect(8, 0, width() - 16, fm.height()), Qt::TextShowMnemonic | Qt::AlignLeft, t);
    }
    void mousePressEvent(QMouseEvent* e) override { own(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { own(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { own(e); }
    void mouseMoveEvent(QMouseEvent* e) override { own(e); }

private:
    void own(QMouseEvent* e) {
        if (Control::fromWidget(this) != frame_ || childAt(e->position().toPoint())) return;
        controlMouse(frame_, this, e, true);
    }
    Frame* frame_;
};

}  // namespace vb::detail
