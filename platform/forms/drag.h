#pragma once
// The program's own drag and drop between controls of any of its windows (not the window
// system's): a drag begins with Control::Drag (or on the mouse button with DragMode automatic),
// follows the pointer raising DragOver on the control or form under it (vbEnter when it comes,
// vbOver while it moves, vbLeave when it goes) and ends at the button's release with DragDrop on
// the control under the pointer. The source is the control itself, so targets read its Tag, Index,
// Caption and form. While dragging, the pointer shows the source's drag icon, or an outline of the
// source when it has none.
//
// Coordinates are those of the target: its own scale mode for forms and picture boxes, twips from
// its corner for other controls.
#include <QPoint>
#include <QPointer>

#include "platform/vb/types.h"

class QWidget;

namespace vb {

class Control;
class Form;

class DragController {
public:
    static DragController& instance();

    void begin(Control& source);
    void cancel();
    // Drops on whatever lies under the pointer now.
    void dropAtPointer();
    bool isDragging() const { return source_ != nullptr; }
    Control* source() const { return source_; }

    // The pointer moved to a global position (the event filter's side, or a test's).
    void moveTo(QPoint globalPos);
    void release(QPoint globalPos);

    // Moves the drag over a target at a point in the target's units, then (drop) drops there.
    void moveOver(Control& target, Single x, Single y);
    void moveOver(Form& target, Single x, Single y);
    void drop();

    void forget(const Control* c);
    void forget(const Form* f);
    void targetHidden(const Control* c);

private:
    struct Target {
        Control* control = nullptr;
        Form* form = nullptr;
        bool operator==(const Target& o) const { return control == o.control && form == o.form; }
        bool empty() const { return !control && !form; }
    };
    Target targetAt(QPoint globalPos, Single& x, Single& y) const;
    void over(const Target& t, Single x, Single y);
    void finish(const Target& t, Single x, Single y, bool dropIt);
    void raiseOver(const Target& t, Single x, Single y, Integer state);
    void showIndicator(QPoint globalPos);
    void hideIndicator();

    Control* source_ = nullptr;
    Target current_;
    Single lastX_ = 0, lastY_ = 0;
    QPointer<QWidget> indicator_;
    QPoint grabOffset_;
    bool cursorSet_ = false;
};

// Drags source onto target and drops it at (x, y) in the target's units: raises DragOver with
// vbEnter and vbOver there, then DragDrop. Any target the drag was over before gets vbLeave.
void simulateDrag(Control& source, Control& target, Single x, Single y);
void simulateDrag(Control& source, Form& target, Single x, Single y);

}  // namespace vb
