#pragma once
// Controls: the base every control kind shares, the events, and control arrays.
//
// A form declares its controls as members bound by name to its design table:
//     vb::Label lblInfo{this, "lblInfo"};
//     vb::ControlArray<vb::Label> lblItem{this, "lblItem"};
// and attaches its handlers in its constructor:
//     cmdOK.Click = [this] { cmdOK_Click(); };
//     lblItem.Click = [this](vb::Integer Index) { lblItem_Click(Index); };
// Properties are read as Caption() and set as setCaption(v). Geometry is in the container's
// scale mode (twips unless the container is set to pixels).
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/design.h"
#include "platform/vb/types.h"
#include "platform/win32/surface.h"

namespace vb {

class Form;
class Control;
template <class... A>
class IndexedEvent;

// An event of a control: assign a handler, raise it by calling it. An element of a control array
// raises the array's handler with its index instead.
template <class... A>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event& operator=(std::function<void(A...)> handler) {
        fn_ = std::move(handler);
        return *this;
    }
    bool isHandled() const { return array_ ? array_->isHandled() : static_cast<bool>(fn_); }
    void operator()(A... args) const {
        if (array_) (*array_)(index_, args...);
        else if (fn_) fn_(args...);
    }
    void linkTo(const IndexedEvent<A...>* arrayEvent, Integer index) {
        array_ = arrayEvent;
        index_ = index;
    }

private:
    std::function<void(A...)> fn_;
    const IndexedEvent<A...>* array_ = nullptr;
    Integer index_ = 0;
};

// The shared event of a control array: its handler receives the element's Index first.
template <class... A>
class IndexedEvent {
public:
    IndexedEvent() = default;
    IndexedEvent(const IndexedEvent&) = delete;
    IndexedEvent& operator=(const IndexedEvent&) = delete;
    IndexedEvent& operator=(std::function<void(Integer, A...)> handler) {
        fn_ = std::move(handler);
        return *this;
    }
    bool isHandled() const { return static_cast<bool>(fn_); }
    void operator()(Integer index, A... args) const {
        if (fn_) fn_(index, args...);
    }

private:
    std::function<void(Integer, A...)> fn_;
};

namespace detail {
class ControlArrayBase;
struct Binding;
class FormRuntime;
}  // namespace detail

class Control {
public:
    // A control that is a member of its form, bound to the design table's entry of that name.
    Control(Form* owner, std::string name);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    virtual Kind kind() const = 0;
    const std::string& Name() const { return name_; }
    // The element's index in its control array, -1 for a single control.
    Integer Index() const { return index_; }
    bool isArrayElement() const { return index_ >= 0; }
    Form& Parent() const { return *form_; }
    // The picture box, frame or tab control holding it; null when it sits on the form itself.
    Control* Container() const { return container_; }
    Integer containerTab() const { return tab_; }

    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool Visible() const { return visible_; }
    virtual void setVisible(bool visible);
    bool Enabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    // Geometry in the container's scale.
    virtual Single Left() const;
    virtual Single Top() const;
    virtual Single Width() const;
    virtual Single Height() const;
    virtual void setLeft(Single v);
    virtual void setTop(Single v);
    virtual void setWidth(Single v);
    virtual void setHeight(Single v);
    void Move(Single left, Single top);
    void Move(Single left, Single top, Single width, Single height);

    // Caption (labels, buttons, frames, menus) or Text (text, list and combo boxes); a control
    // without one raises "Object doesn't support this property or method" (438).
    virtual std::string Caption() const;
    virtual void setCaption(const std::string& caption);
    virtual std::string Text() const;
    virtual void setText(const std::string& text);

    // Font (438 for timers, lines, shapes, images and menus).
    virtual bool hasFont() const { return true; }
    std::string FontName() const;
    Single FontSize() const;
    bool FontBold() const;
    bool FontItalic() const;
    bool FontUnderline() const;
    void setFontName(const std::string& name);
    void setFontSize(Single size);
    void setFontBold(bool b);
    void setFontItalic(bool b);
    void setFontUnderline(bool b);
    const FontDesc& font() const { return font_; }
    void setFont(const FontDesc& f);

    // Colours (438 where the kind has none).
    virtual bool hasColors() const { return true; }
    Long ForeColor() const;
    Long BackColor() const;
    virtual void setForeColor(Long c);
    virtual void setBackColor(Long c);

    Integer MousePointer() const { return mousePointer_; }
    void setMousePointer(Integer pointer);
    void setMouseIcon(const QImage& icon);

    // Drag and drop through the program's own drag controller.
    const QImage& DragIcon() const { return dragIcon_; }
    void setDragIcon(const QImage& icon) { dragIcon_ = icon; }
    Integer DragMode() const { return dragMode_; }
    void setDragMode(Integer mode) { dragMode_ = mode; }
    void Drag(Integer action = vbBeginDrag);

    void ZOrder(Integer position = vbBringToFront);
    void SetFocus();
    virtual void Refresh();
    // The window handle (438 for the windowless kinds: labels, images, shapes, lines, timers).
    virtual win32::HWND hWnd() const;

    template <class C>
    bool is() const {
        return dynamic_cast<const C*>(this) != nullptr;
    }
    // This control as a kind; "Type mismatch" (13) when it is another kind.
    template <class C>
    C& as() {
        if (C* c = dynamic_cast<C*>(this)) return *c;
        raise(errTypeMismatch);
    }

    // The widget showing the control (null before the form loads and for timers, menus and
    // common dialogs); a container's client widget holds its children.
    QWidget* widget() const { return widget_; }
    virtual QWidget* clientWidget() const { return widget_; }

    // Events every visible control can raise.
    Event<> Click;
    Event<> DblClick;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<Integer, Integer, Single, Single> MouseDown;  // Button, Shift, X, Y
    Event<Integer, Integer, Single, Single> MouseUp;
    Event<Integer, Integer, Single, Single> MouseMove;
    Event<Integer&, Integer&> KeyDown;  // KeyCode, Shift; setting KeyCode to 0 swallows the key
    Event<Integer&, Integer&> KeyUp;
    Event<Integer&> KeyPress;                           // KeyAscii; 0 swallows the character
    Event<Control&, Single, Single> DragDrop;           // Source, X, Y
    Event<Control&, Single, Single, Integer> DragOver;  // Source, X, Y, State (vbEnter, vbLeave, vbOver)

    // --- The layer's side (forms runtime, drag controller, tests) ---
    // Builds the widget inside the container's client widget from the design entry.
    void create(const ControlDesign& entry, QWidget* parent, Control* container);
    // Copies the properties of another element of the same array (for Load of an element).
    virtual void copyFrom(const Control& other);
    // The control's scale for mouse and drag coordinates (twips per unit): twips, or the
    // control's own scale mode when it has one.
    virtual Single unitTwips() const { return 1; }
    // Twips per unit of the scale its children and own position are given in.
    Single containerUnitTwips() const;
    // Geometry in twips relative to the container's client area.
    Single leftTwips() const { return left_; }
    Single topTwips() const { return top_; }
    Single widthTwips() const { return width_; }
    Single heightTwips() const { return height_; }
    void setGeometryTwips(Single left, Single top, Single width, Single height);
    // The widget the control's children and own events belong to.
    static Control* fromWidget(const QWidget* w);
    virtual void destroyWidget();

protected:
    Control(std::string name, Integer index);  // an array element or an unbound design control
    virtual QWidget* makeWidget(QWidget* parent) = 0;
    // Makes the widget inside parent and pushes the stored properties to it.
    void showIn(QWidget* parent);
    // Pushes the stored properties to the widget.
    virtual void applyGeometry();
    virtual void applyFont();
    virtual void applyColors();
    // The colours of a text field or list: its text and the field behind it.
    void applyFieldColors();
    virtual void applyEnabled();
    // Pushes the kind's own properties (caption, value, items, picture) to a new widget.
    virtual void applyKindState() {}
    void applyVisible();
    void applyCursor();
    // Properties of the kind read from the entry after the common ones.
    virtual void readDesign(const ControlDesign& entry) { (void)entry; }
    void needsWidget() const;
    [[noreturn]] void unsupported() const;
    QColor foreQ() const;
    QColor backQ() const;

    Form* form_ = nullptr;
    std::string name_;
    Integer index_ = -1;
    Control* container_ = nullptr;
    Integer tab_ = -1;
    QPointer<QWidget> widget_;
    std::string tag_;
    bool visible_ = true;
    bool enabled_ = true;
    Single left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    FontDesc font_;
    Long foreColor_ = vbButtonText;
    Long backColor_ = vbButtonFace;
    Integer mousePointer_ = 0;
    QImage mouseIcon_;
    QImage dragIcon_;
    Integer dragMode_ = vbManual;

    friend class Form;
    friend class detail::ControlArrayBase;
    friend class detail::FormRuntime;
};

// The events of a control array, one per event any element kind can raise; an element's own
// event raises the array's with its index.
struct ArrayEvents {
    IndexedEvent<> Click;
    IndexedEvent<> DblClick;
    IndexedEvent<> GotFocus;
    IndexedEvent<> LostFocus;
    IndexedEvent<Integer, Integer, Single, Single> MouseDown;
    IndexedEvent<Integer, Integer, Single, Single> MouseUp;
    IndexedEvent<Integer, Integer, Single, Single> MouseMove;
    IndexedEvent<Integer&, Integer&> KeyDown;
    IndexedEvent<Integer&, Integer&> KeyUp;
    IndexedEvent<Integer&> KeyPress;
    IndexedEvent<Control&, Single, Single> DragDrop;
    IndexedEvent<Control&, Single, Single, Integer> DragOver;
    IndexedEvent<> Change;
    IndexedEvent<> Scroll;
    IndexedEvent<> Paint;
    IndexedEvent<> Resize;
    IndexedEvent<> Tick;
};

namespace detail {
class ControlArrayBase : public ArrayEvents {
public:
    ControlArrayBase(Form* owner, std::string name);
    virtual ~ControlArrayBase();
    const std::string& Name() const { return name_; }
    Integer LBound() const;
    Integer UBound() const;
    Integer Count() const { return static_cast<Integer>(elements_.size()); }
    bool exists(Integer index) const { return elements_.count(index) != 0; }
    // A new element cloned from the lowest existing one, hidden ("Object already loaded", 360,
    // when the index exists).
    void Load(Integer index);
    // Removes an element created at run time; design elements cannot be unloaded (362).
    void Unload(Integer index);
    Control& element(Integer index) const;
    std::vector<Integer> indexes() const;
    virtual Kind elementKind() const = 0;

    // The layer's side.
    Control& addDesignElement(Integer index);
    void clear();

protected:
    virtual std::unique_ptr<Control> makeElement(Integer index) = 0;
    virtual void linkEvents(Control& c, Integer index) = 0;
    Form* form_;
    std::string name_;
    std::map<Integer, std::unique_ptr<Control>> elements_;
    std::map<Integer, bool> designElements_;
};
}  // namespace detail

template <class C>
class ControlArray : public detail::ControlArrayBase {
public:
    ControlArray(Form* owner, std::string name) : ControlArrayBase(owner, std::move(name)) {}
    C& operator()(Integer index) const { return static_cast<C&>(element(index)); }
    C& operator[](Integer index) const { return static_cast<C&>(element(index)); }
    Kind elementKind() const override { return C::kKind; }

protected:
    std::unique_ptr<Control> makeElement(Integer index) override {
        return std::unique_ptr<Control>(new C(name_, index));
    }
    void linkEvents(Control& base, Integer index) override {
        C& c = static_cast<C&>(base);
        c.Click.linkTo(&this->Click, index);
        c.DblClick.linkTo(&this->DblClick, index);
        c.GotFocus.linkTo(&this->GotFocus, index);
        c.LostFocus.linkTo(&this->LostFocus, index);
        c.MouseDown.linkTo(&this->MouseDown, index);
        c.MouseUp.linkTo(&this->MouseUp, index);
        c.MouseMove.linkTo(&this->MouseMove, index);
        c.KeyDown.linkTo(&this->KeyDown, index);
        c.KeyUp.linkTo(&this->KeyUp, index);
        c.KeyPress.linkTo(&this->KeyPress, index);
        c.DragDrop.linkTo(&this->DragDrop, index);
        c.DragOver.linkTo(&this->DragOver, index);
        if constexpr (requires { c.Change; }) c.Change.linkTo(&this->Change, index);
        if constexpr (requires { c.Scroll; }) c.Scroll.linkTo(&this->Scroll, index);
        if constexpr (requires { c.Paint; }) c.Paint.linkTo(&this->Paint, index);
        if constexpr (requires { c.Resize; }) c.Resize.linkTo(&this->Resize, index);
        if constexpr (requires { c.Tick; }) c.Tick.linkTo(&this->Tick, index);
    }
};

}  // namespace vb
