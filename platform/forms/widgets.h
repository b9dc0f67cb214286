#pragma once
// The Qt widgets the controls show themselves with. Not for game code.
#include <QGroupBox>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "platform/forms/controls.h"

namespace vb::detail {

// Raises a control's mouse events from a Qt mouse event on one of its widgets; with clicks, the
// control is windowless in the original (labels, images, picture boxes) and also gets Click and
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
    void paintEvent(QPaintEvent*) override { paint_(this); }
    void mousePressEvent(QMouseEvent* e) override { controlMouse(control_, this, e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { controlMouse(control_, this, e, true); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { controlMouse(control_, this, e, true); }
    void mouseMoveEvent(QMouseEvent* e) override { controlMouse(control_, this, e, true); }

private:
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
    void paintEvent(QPaintEvent*) override { pic_->paintCanvas(this); }
    void resizeEvent(QResizeEvent*) override { pic_->canvasResized(); }
    void mousePressEvent(QMouseEvent* e) override { own(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { own(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { own(e); }
    void mouseMoveEvent(QMouseEvent* e) override { own(e); }

private:
    void own(QMouseEvent* e) {
        // A child that let the event pass up is not the picture box's.
        if (childAt(e->position().toPoint())) return;
        controlMouse(pic_, this, e, true);
    }
    PictureBox* pic_;
};

// A frame's box: its children are placed from its outer corner.
class FrameBox : public QGroupBox {
public:
    FrameBox(Frame* f, QWidget* parent) : QGroupBox(parent), frame_(f) { setMouseTracking(true); }

protected:
    void mousePressEvent(QMouseEvent* e) override { own(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { own(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { own(e); }
    void mouseMoveEvent(QMouseEvent* e) override { own(e); }

private:
    void own(QMouseEvent* e) {
        if (childAt(e->position().toPoint())) return;
        controlMouse(frame_, this, e, true);
    }
    Frame* frame_;
};

}  // namespace vb::detail
