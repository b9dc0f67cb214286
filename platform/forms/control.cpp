/*
 * Keeps a control's properties in its own fields and pushes them to a Qt widget when there is one.
 * Setters store the value first and then call an apply method, which does nothing without a
 * widget, so properties can be set before the widget is made. create fills the fields from the
 * design entry and showIn makes the widget and applies them. Positions and sizes are stored in
 * twips and converted to the container's scale on the way in and out. Control arrays own their
 * elements by index and reuse copyFrom and showIn to clone one at run time.
 */
#include "platform/forms/control.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QPalette>

#include <cmath>

#include "platform/forms/drag.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"
#include "platform/win32/user32.h"

namespace vb {

namespace {

// Used by create when the design entry gives no colour: fields and lists look like a window's
// inside, the rest like a button's face.
Long defaultBack(Kind k) {
    switch (k) {
    case Kind::TextBox:
    case Kind::ListBox:
    case Kind::ComboBox:
    case Kind::DriveListBox:
    case Kind::DirListBox: return vbWindowBackground;
    default: return vbButtonFace;
    }
}

Long defaultFore(Kind k) {
    switch (k) {
    case Kind::TextBox:
    case Kind::ListBox:
    case Kind::ComboBox:
    case Kind::DriveListBox:
    case Kind::DirListBox: return vbWindowText;
    default: return vbButtonText;
    }
}

}  // namespace

QCursor detail::cursorFor(Integer pointer, const QImage& icon) {
    switch (pointer) {
    case vbArrow: return QCursor(Qt::ArrowCursor);
    case vbCrosshair: return QCursor(Qt::CrossCursor);
    case vbIbeam: return QCursor(Qt::IBeamCursor);
    case vbSizePointer:
    case vbSizeAll: return QCursor(Qt::SizeAllCursor);
    case vbSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case vbSizeNS: return QCursor(Qt::SizeVerCursor);
    case vbSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case vbSizeWE: return QCursor(Qt::SizeHorCursor);
    case vbUpArrow: return QCursor(Qt::UpArrowCursor);
    case vbHourglass: return QCursor(Qt::WaitCursor);
    case vbNoDrop: return QCursor(Qt::ForbiddenCursor);
    case vbArrowHourglass: return QCursor(Qt::BusyCursor);
    case vbArrowQuestion: return QCursor(Qt::WhatsThisCursor);
    case vbCustom:
        // The hot spot is the middle of the icon, so a 32 by 32 icon points with pixel (16, 16).
        // Without an icon the custom pointer falls back to the arrow.
        if (!icon.isNull()) return QCursor(QPixmap::fromImage(icon), icon.width() / 2, icon.height() / 2);
        return QCursor(Qt::ArrowCursor);
    case vbIconPointer:
    default: return QCursor(Qt::ArrowCursor);
    }
}

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Form: return "Form";
    case Kind::Label: return "Label";
    case Kind::CommandButton: return "CommandButton";
    case Kind::CheckBox: return "CheckBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::Frame: return "Frame";
    case Kind::TextBox: return "TextBox";
    case Kind::ListBox: return "ListBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::HScrollBar: return "HScrollBar";
    case Kind::VScrollBar: return "VScrollBar";
    case Kind::PictureBox: return "PictureBox";
    case Kind::Image: return "Image";
    case Kind::Shape: return "Shape";
    case Kind::Line: return "Line";
    case Kind::Timer: return "Timer";
    case Kind::SSTab: return "SSTab";
    case Kind::CommonDialog: return "CommonDialog";
    case Kind::DriveListBox: return "DriveListBox";
    case Kind::DirListBox: return "DirListBox";
    case Kind::Menu: return "Menu";
    }
    return "?";
}

// bind receives this before the derived part is constructed, so it may keep the pointer but must
// not call kind() or another pure virtual method.
Control::Control(Form* owner, std::string name) : form_(owner), name_(std::move(name)) {
    if (owner) owner->bind(this);
}

Control::Control(std::string name, Integer index) : name_(std::move(name)), index_(index) {}

Control::~Control() {
    DragController::instance().forget(this);
    if (widget_) {
        // Untagged first, so that events sent while the widget is being deleted do not lead
        // fromWidget through this tag to a control that is half destroyed. The pointer is already
        // null if Qt deleted the widget along with its parent.
        widget_->setProperty("vb.control", QVariant());
        delete widget_.data();
    }
}

void Control::destroyWidget() {
    DragController::instance().forget(this);
    if (widget_) {
        QWidget* w = widget_.data();
        w->hide();
        // Until its deferred deletion the widget and its parts no longer speak for this control.
        w->setProperty("vb.control", QVariant());
        // The widget itself is untagged by now, so the search from a child ends at this control
        // only through a tag inside the widget. Nested controls resolve to themselves and keep
        // their tags.
        for (QWidget* child : w->findChildren<QWidget*>())
            if (Control::fromWidget(child) == this) child->setProperty("vb.control", QVariant());
        // Cleared at once, so that the apply methods leave the dying widget alone. The deletion
        // waits for the event loop, which lets a handler called from this very widget finish.
        widget_ = nullptr;
        w->deleteLater();
    }
}

void Control::needsWidget() const {
    if (!widget_) raise(errObjectNotSet);
}

void Control::unsupported() const { raise(errNoSuchMethod); }

// Fills the fields before showIn, because making the widget and applying its state read them. The
// geometry is copied unscaled, as the fields are in twips. A control without a font of its own
// takes the form's, so form_ must be set by then; fontBold and fontItalic come after that choice
// and override either font.
void Control::create(const ControlDesign& entry, QWidget* parent, Control* container) {
    container_ = container;
    tab_ = entry.tab;
    tag_ = entry.tag;
    visible_ = entry.visible;
    enabled_ = entry.enabled;
    left_ = entry.left;
    top_ = entry.top;
    width_ = entry.width;
    height_ = entry.height;
    font_ = entry.font ? *entry.font : form_->font();
    if (entry.fontBold) font_.bold = *entry.fontBold;
    if (entry.fontItalic) font_.italic = *entry.fontItalic;
    foreColor_ = entry.foreColor ? *entry.foreColor : defaultFore(kind());
    backColor_ = entry.backColor ? *entry.backColor : defaultBack(kind());
    mousePointer_ = entry.mousePointer;
    dragMode_ = entry.dragMode;
    readDesign(entry);
    showIn(parent);
}

// widget_ has to be set before the apply calls, which return early without it. Visibility comes
// last, so the widget appears with its place, font and colours already right. A kind whose
// makeWidget returns null just keeps its stored properties.
void Control::showIn(QWidget* parent) {
    QWidget* w = makeWidget(parent);
    widget_ = w;
    if (!w) return;
    detail::tagWidget(w, this);
    applyGeometry();
    applyFont();
    applyColors();
    applyEnabled();
    applyCursor();
    applyKindState();
    applyVisible();
}

// Leaves out the name, index, form and event handlers, which make up the element's own identity,
// and does not touch the widget: the caller applies the result through showIn.
void Control::copyFrom(const Control& o) {
    container_ = o.container_;
    tab_ = o.tab_;
    tag_ = o.tag_;
    visible_ = o.visible_;
    enabled_ = o.enabled_;
    left_ = o.left_;
    top_ = o.top_;
    width_ = o.width_;
    height_ = o.height_;
    font_ = o.font_;
    foreColor_ = o.foreColor_;
    backColor_ = o.backColor_;
    mousePointer_ = o.mousePointer_;
    mouseIcon_ = o.mouseIcon_;
    dragIcon_ = o.dragIcon_;
    dragMode_ = o.dragMode_;
}

// The container's unit wins over the form's, and a control with neither counts in twips. With a
// unit of 15 twips, setLeft(10) stores 150 and Left() gives 10 again.
Single Control::containerUnitTwips() const {
    if (container_) return container_->unitTwips();
    return form_ ? form_->scaleUnitTwips() : 1;
}

Single Control::Left() const { return left_ / containerUnitTwips(); }
Single Control::Top() const { return top_ / containerUnitTwips(); }
Single Control::Width() const { return width_ / containerUnitTwips(); }
Single Control::Height() const { return height_ / containerUnitTwips(); }

void Control::setLeft(Single v) {
    left_ = v * containerUnitTwips();
    applyGeometry();
}
void Control::setTop(Single v) {
    top_ = v * containerUnitTwips();
    applyGeometry();
}
void Control::setWidth(Single v) {
    // Tested before anything is stored, so a refused width leaves the control as it was.
    if (v < 0) raise(errInvalidPropertyValue);
    width_ = v * containerUnitTwips();
    applyGeometry();
}
void Control::setHeight(Single v) {
    if (v < 0) raise(errInvalidPropertyValue);
    height_ = v * containerUnitTwips();
    applyGeometry();
}

void Control::Move(Single left, Single top) {
    Single u = containerUnitTwips();
    left_ = left * u;
    top_ = top * u;
    applyGeometry();
}

// Both sizes are checked before the first field changes, so an error never leaves a half-moved
// control. The widget then gets its new place and size in a single step.
void Control::Move(Single left, Single top, Single width, Single height) {
    if (width < 0 || height < 0) raise(errInvalidPropertyValue);
    Single u = containerUnitTwips();
    left_ = left * u;
    top_ = top * u;
    width_ = width * u;
    height_ = height * u;
    applyGeometry();
}

void Control::setGeometryTwips(Single left, Single top, Single width, Single height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    applyGeometry();
}

void Control::applyGeometry() {
    if (!widget_) return;
    int x = twipsToPixelsX(left_), y = twipsToPixelsY(top_);
    // The right edge is converted and the left one subtracted, rather than converting the width by
    // itself. A control at 0 with width 100 and its neighbour at 100 both round the same 100
    // twips, so no gap or overlap appears between them.
    int w = std::max(0, twipsToPixelsX(left_ + width_) - x);
    int h = std::max(0, twipsToPixelsY(top_ + height_) - y);
    widget_->setGeometry(x, y, w, h);
}

std::string Control::Caption() const { unsupported(); }
void Control::setCaption(const std::string&) { unsupported(); }
std::string Control::Text() const { unsupported(); }
void Control::setText(const std::string&) { unsupported(); }

std::string Control::FontName() const {
    if (!hasFont()) unsupported();
    return font_.name;
}
Single Control::FontSize() const {
    if (!hasFont()) unsupported();
    return font_.size;
}
bool Control::FontBold() const {
    if (!hasFont()) unsupported();
    return font_.bold;
}
bool Control::FontItalic() const {
    if (!hasFont()) unsupported();
    return font_.italic;
}
bool Control::FontUnderline() const {
    if (!hasFont()) unsupported();
    return font_.underline;
}
void Control::setFontName(const std::string& name) {
    if (!hasFont()) unsupported();
    font_.name = name;
    applyFont();
}
void Control::setFontSize(Single size) {
    if (!hasFont()) unsupported();
    // Written as a negated comparison so that a NaN is refused too; size <= 0 would let it
    // through. 2160 itself is allowed.
    if (!(size > 0) || size > 2160) raise(errInvalidPropertyValue);
    font_.size = size;
    applyFont();
}
void Control::setFontBold(bool b) {
    if (!hasFont()) unsupported();
    font_.bold = b;
    applyFont();
}
void Control::setFontItalic(bool b) {
    if (!hasFont()) unsupported();
    font_.italic = b;
    applyFont();
}
void Control::setFontUnderline(bool b) {
    if (!hasFont()) unsupported();
    font_.underline = b;
    applyFont();
}
void Control::setFont(const FontDesc& f) {
    if (!hasFont()) unsupported();
    font_ = f;
    applyFont();
}

void Control::applyFont() {
    if (!widget_ || !hasFont()) return;
    widget_->setFont(makeFont(font_));
    // A list's drop-down is a window of its own, which takes no font from the box.
    if (auto* combo = qobject_cast<QComboBox*>(widget_.data())) combo->view()->setFont(makeFont(font_));
}

Long Control::ForeColor() const {
    if (!hasColors()) unsupported();
    return foreColor_;
}
Long Control::BackColor() const {
    if (!hasColors()) unsupported();
    return backColor_;
}
void Control::setForeColor(Long c) {
    if (!hasColors()) unsupported();
    foreColor_ = c;
    applyColors();
}
void Control::setBackColor(Long c) {
    if (!hasColors()) unsupported();
    backColor_ = c;
    applyColors();
}

QColor Control::foreQ() const { return toQColor(foreColor_); }
QColor Control::backQ() const { return toQColor(backColor_); }

// Gives the disabled state the system's grey whatever the colour asked for, so switching Enabled
// needs no new palette.
void detail::setTextColor(QPalette& p, QPalette::ColorRole role, const QColor& c) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    p.setColor(QPalette::Disabled, role, toQColor(vbGrayText));
}

void Control::applyColors() {
    if (!widget_ || !hasColors()) return;
    // Starts from the widget's present palette, so the roles not set below keep their colours.
    QPalette p = widget_->palette();
    detail::setTextColor(p, QPalette::WindowText, foreQ());
    detail::setTextColor(p, QPalette::Text, foreQ());
    detail::setTextColor(p, QPalette::ButtonText, foreQ());
    p.setColor(QPalette::Window, backQ());
    p.setColor(QPalette::Base, backQ());
    widget_->setPalette(p);
    widget_->update();
}

// Unlike applyColors, this sets the text colour for all states at once, so a disabled field keeps
// its ForeColor instead of turning grey.
void Control::applyFieldColors() {
    if (!widget_) return;
    QPalette p = widget_->palette();
    p.setColor(QPalette::Text, foreQ());
    p.setColor(QPalette::Base, backQ());
    widget_->setPalette(p);
}

void Control::applyEnabled() {
    if (widget_) widget_->setEnabled(enabled_);
}

void Control::applyVisible() {
    if (!widget_) return;
    widget_->setVisible(visible_);
}

void Control::applyCursor() {
    if (!widget_) return;
    // Unsetting differs from setting an arrow: the widget then shows the cursor of its parent.
    if (mousePointer_ == vbDefault) widget_->unsetCursor();
    else widget_->setCursor(detail::cursorFor(mousePointer_, mouseIcon_));
}

void Control::setVisible(bool visible) {
    visible_ = visible;
    applyVisible();
    if (!visible) DragController::instance().targetHidden(this);
}

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    applyEnabled();
}

void Control::setMousePointer(Integer pointer) {
    mousePointer_ = pointer;
    applyCursor();
}

// The icon shows only while the pointer is vbCustom; with another pointer it is stored for later.
void Control::setMouseIcon(const QImage& icon) {
    mouseIcon_ = icon;
    applyCursor();
}

void Control::Drag(Integer action) {
    DragController& d = DragController::instance();
    switch (action) {
    case vbDragCancel: d.cancel(); break;
    case vbBeginDrag: d.begin(*this); break;
    case vbEndDrag: d.dropAtPointer(); break;
    default: raise(errInvalidCall);
    }
}

// A position other than vbBringToFront sends the control to the back. The raise called here is the
// widget's own stacking method, not the function that raises errors.
void Control::ZOrder(Integer position) {
    if (!widget_) return;
    if (position == vbBringToFront) widget_->raise();
    else widget_->lower();
}

// A hidden or disabled control, or one on a hidden form, raises an error instead of being skipped.
// The window and the MDI child are activated before the focus is set, because keyboard focus takes
// effect only in an active window.
void Control::SetFocus() {
    if (!widget_ || !visible_ || !enabled_ || !form_ || !form_->Visible()) raise(errInvalidCall);
    QWidget* w = widget_;
    if (QWidget* win = w->window()) win->activateWindow();
    if (QMdiSubWindow* sub = form_->subWindow()) {
        if (auto* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    }
    w->setFocus(Qt::OtherFocusReason);
}

void Control::Refresh() {
    if (!widget_) return;
    // During a paint event a direct repaint could recurse, so the redraw is only queued. Otherwise
    // paintAloneNow is tried first, and repaint runs when it returns false.
    if (detail::insideQtPaint()) widget_->update();
    else if (!detail::paintAloneNow(widget_)) widget_->repaint();
}

win32::HWND Control::hWnd() const {
    needsWidget();
    return win32::hwndOf(widget_);
}

// Climbs from the widget to the nearest tagged one, so an inner part of a control, such as an edit
// field, resolves to its control. The control's tag is tested before the two stops, so a tagged
// widget is found even if it is a window. Reaching the form's tag means the widget belongs to no
// control.
Control* Control::fromWidget(const QWidget* w) {
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        QVariant v = p->property("vb.control");
        if (v.isValid()) return static_cast<Control*>(v.value<void*>());
        if (p->property("vb.form").isValid()) return nullptr;
        if (p->isWindow()) return nullptr;  // a window of its own inside a control: a list's drop-down
    }
    return nullptr;
}

// --- Control arrays ---

namespace detail {

ControlArrayBase::ControlArrayBase(Form* owner, std::string name) : form_(owner), name_(std::move(name)) {
    if (owner) owner->bind(this);
}

ControlArrayBase::~ControlArrayBase() = default;

// The map is sorted by index, so its first and last keys are the bounds. Gaps are allowed:
// elements 0, 2 and 5 give bounds 0 and 5 with a Count of 3.
Integer ControlArrayBase::LBound() const {
    if (elements_.empty()) raise(errSubscript);
    return elements_.begin()->first;
}

Integer ControlArrayBase::UBound() const {
    if (elements_.empty()) raise(errSubscript);
    return elements_.rbegin()->first;
}

Control& ControlArrayBase::element(Integer index) const {
    auto it = elements_.find(index);
    if (it == elements_.end()) raise(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    return *it->second;
}

std::vector<Integer> ControlArrayBase::indexes() const {
    std::vector<Integer> out;
    for (auto& [i, c] : elements_) out.push_back(i);
    return out;
}

// Makes the element without a widget. The form is set here because the constructor for array
// elements neither takes nor binds one. The mark in designElements_ is what makes Unload refuse it
// later.
Control& ControlArrayBase::addDesignElement(Integer index) {
    if (elements_.count(index)) raise(360, "Object already loaded");
    auto c = makeElement(index);
    c->form_ = form_;
    Control& ref = *c;
    linkEvents(ref, index);
    elements_[index] = std::move(c);
    designElements_[index] = true;
    return ref;
}

void ControlArrayBase::Load(Integer index) {
    // Negative indexes are refused because -1 marks a control outside an array. An empty array has
    // no element to clone, so it fails as well.
    if (index < 0) raise(errSubscript);
    if (elements_.count(index)) raise(360, "Object already loaded");
    if (elements_.empty()) raise(errSubscript);
    // Chosen before the new element goes in, since that one may become the lowest: with elements 1
    // and 2, Load(0) must copy from 1 and not from itself.
    Control& lowest = *elements_.begin()->second;
    auto c = makeElement(index);
    c->form_ = form_;
    Control& ref = *c;
    linkEvents(ref, index);
    elements_[index] = std::move(c);
    ref.copyFrom(lowest);
    // Must come after copyFrom, which copies the visible flag, and before showIn, which applies
    // it.
    ref.visible_ = false;
    // The clone joins the same parent widget as its model. If the model has no widget, the clone
    // gets none either.
    if (lowest.widget_) ref.showIn(lowest.widget_->parentWidget());
    FormRuntime::addControl(*form_, &ref);
}

void ControlArrayBase::Unload(Integer index) {
    auto it = elements_.find(index);
    if (it == elements_.end()) raise(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    if (designElements_.count(index)) raise(362, "Can't unload controls created at design time");
    Control* c = it->second.get();
    FormRuntime::removeControl(*form_, c);
    c->destroyWidget();
    // The control is moved out to retire first, so that erase drops only the emptied entry and
    // does not delete the control on the spot.
    retire(std::move(it->second));
    elements_.erase(it);
}

// Removes design elements too, which Unload refuses, and clears their marks so that the same
// indexes can be added again.
void ControlArrayBase::clear() {
    for (auto& [i, c] : elements_) {
        c->destroyWidget();
        retire(std::move(c));
    }
    elements_.clear();
    designElements_.clear();
}

}  // namespace detail

}  // namespace vb
