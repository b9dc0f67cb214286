#pragma once
// Forms: the game's windows. A form class derives from vb::Form, passes its design to the base,
// declares its controls as members bound by name and overrides the Form_ events it handles:
//
//     class frmTopmostInfoForm : public vb::Form {
//     public:
//         frmTopmostInfoForm();              // : vb::Form(kDesign) { cmdOK.Click = [this] { cmdOK_Click(); }; }
//         vb::Label lblInfo{this, "lblInfo"};
//         vb::CommandButton cmdOK{this, "cmdOK"};
//         void Form_Load() override;
//         void cmdOK_Click();
//     };
//     extern vb::DefaultForm<frmTopmostInfoForm> frmTopmostInfo;   // the default instance
//
// Touching the default instance (frmTopmostInfo->lblInfo) loads the form as the language does;
// vb::Unload releases it, so the next touch starts afresh. MDI child forms show themselves when
// they load; other forms wait for Show.
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/controls.h"
#include "platform/forms/design.h"
#include "platform/forms/drawing.h"
#include "platform/forms/form_ref.h"
#include "platform/vb/types.h"

class QWidget;
class QMdiSubWindow;

namespace vb {

class MDIForm;

namespace detail {
struct FormState;
class FormRuntime;
class DefaultFormBase;
}  // namespace detail

class Form : public Drawable {
public:
    explicit Form(const FormDesign& design);
    ~Form() override;

    const std::string& Name() const;
    const FormDesign& design() const { return design_; }
    bool isLoaded() const;
    bool isMDIChild() const { return design_.mdiChild; }
    virtual bool isMDIForm() const { return false; }

    // Loads the form when needed, then shows it; modal shows return once the form is hidden or
    // unloaded (through the dialog driver, so tests never wait).
    void Show(Integer modal = vbModeless);
    void Hide();

    std::string Caption() const;
    void setCaption(const std::string& caption);
    // The window's place and outer size in twips (a child's place inside the MDI frame's client
    // area, a top-level window's on the screen).
    Single Left() const;
    Single Top() const;
    Single Width() const;
    Single Height() const;
    void setLeft(Single v);
    void setTop(Single v);
    void setWidth(Single v);
    void setHeight(Single v);
    void Move(Single left, Single top);
    void Move(Single left, Single top, Single width, Single height);
    Integer WindowState() const;
    void setWindowState(Integer state);
    bool Visible() const;
    void setVisible(bool on);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool on);
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    Long BackColor() const { return backColor_; }
    Long ForeColor() const { return foreColor_; }
    void setBackColor(Long c);
    void setForeColor(Long c);
    std::string FontName() const { return font_.name; }
    Single FontSize() const { return font_.size; }
    bool FontBold() const { return font_.bold; }
    bool FontItalic() const { return font_.italic; }
    void setFontName(const std::string& name);
    void setFontSize(Single size);
    void setFontBold(bool b);
    void setFontItalic(bool b);
    const FontDesc& font() const { return font_; }
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }
    Integer MousePointer() const { return mousePointer_; }
    void setMousePointer(Integer pointer);
    void setMouseIcon(const QImage& icon);
    const QImage& Icon() const { return icon_; }
    void setIcon(const QImage& icon);
    Long HelpContextID() const { return helpContextID_; }
    void setHelpContextID(Long id) { helpContextID_ = id; }
    Integer BorderStyle() const { return design_.borderStyle; }
    bool ControlBox() const { return design_.controlBox; }
    win32::HWND hWnd() const;

    // The form's controls in design order, elements loaded at run time at the end.
    const std::vector<Control*>& Controls() const;
    // A control by name (and index for an element); "Control not found" when there is none.
    Control& controlNamed(const std::string& name, Integer index = -1) const;
    Control* findControl(const std::string& name, Integer index = -1) const;
    Control* ActiveControl() const;

    void SetFocus();
    void Refresh();
    void ZOrder(Integer position = vbBringToFront);
    // Shows a menu of this form's at the pointer (or at x, y in the form's scale) and returns once
    // it is closed, after the chosen entry's Click.
    void PopupMenu(Menu& menu, Integer flags = 0);
    void PopupMenu(Menu& menu, Integer flags, Single x, Single y);

    // Events, overridden by the forms that handle them.
    virtual void Form_Load() {}
    virtual void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) { (void)Cancel, (void)UnloadMode; }
    virtual void Form_Unload(Integer& Cancel) { (void)Cancel; }
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_Resize() {}
    virtual void Form_Paint() {}
    virtual void Form_GotFocus() {}
    virtual void Form_LostFocus() {}
    virtual void Form_Click() {}
    virtual void Form_DblClick() {}
    virtual void Form_KeyDown(Integer& KeyCode, Integer& Shift) { (void)KeyCode, (void)Shift; }
    virtual void Form_KeyUp(Integer& KeyCode, Integer& Shift) { (void)KeyCode, (void)Shift; }
    virtual void Form_KeyPress(Integer& KeyAscii) { (void)KeyAscii; }
    virtual void Form_MouseDown(Integer Button, Integer Shift, Single X, Single Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseUp(Integer Button, Integer Shift, Single X, Single Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_MouseMove(Integer Button, Integer Shift, Single X, Single Y) {
        (void)Button, (void)Shift, (void)X, (void)Y;
    }
    virtual void Form_DragDrop(Control& Source, Single X, Single Y) { (void)Source, (void)X, (void)Y; }
    virtual void Form_DragOver(Control& Source, Single X, Single Y, Integer State) {
        (void)Source, (void)X, (void)Y, (void)State;
    }

    // --- The layer's side ---
    detail::FormState& state() const { return *st_; }
    QWidget* clientWidget() const;
    QWidget* windowWidget() const;
    QMdiSubWindow* subWindow() const;
    // Twips of the window frame around the client area (left + right, top + bottom).
    Single frameWidthTwips() const;
    Single frameHeightTwips() const;
    int frameLeftPx() const;
    int frameTopPx() const;

protected:
    void raisePaint() override { Form_Paint(); }
    Long drawBackColor() const override { return backColor_; }
    Long drawForeColor() const override { return foreColor_; }
    QFont drawFont() const override;

private:
    void bind(Control* c);
    void bind(detail::ControlArrayBase* a);
    void applyFont();

    const FormDesign& design_;
    std::unique_ptr<detail::FormState> st_;
    std::string tag_;
    bool enabled_ = true;
    Long backColor_ = vbButtonFace, foreColor_ = vbButtonText;
    FontDesc font_;
    bool keyPreview_ = false;
    Integer mousePointer_ = 0;
    QImage icon_;
    Long helpContextID_ = 0;

    friend class Control;
    friend class detail::ControlArrayBase;
    friend class detail::FormRuntime;
    friend class detail::DefaultFormBase;
};

// The multiple-document frame: its child forms live in its client area, whose background is a
// surface of its own (GetDC on the client window draws there).
class MDIForm : public Form {
public:
    explicit MDIForm(const FormDesign& design);
    ~MDIForm() override;
    bool isMDIForm() const override { return true; }
    // The active child form, or null.
    Form* ActiveForm() const;
    // The client window (the frame's first child window).
    win32::HWND clientHWnd() const;
    win32::Surface& clientSurface();

    virtual void MDIForm_Load() {}
    virtual void MDIForm_QueryUnload(Integer& Cancel, Integer UnloadMode) { (void)Cancel, (void)UnloadMode; }
    virtual void MDIForm_Unload(Integer& Cancel) { (void)Cancel; }
    virtual void MDIForm_Activate() {}
    virtual void MDIForm_Deactivate() {}
    virtual void MDIForm_Resize() {}

    void Form_Load() final { MDIForm_Load(); }
    void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) final { MDIForm_QueryUnload(Cancel, UnloadMode); }
    void Form_Unload(Integer& Cancel) final { MDIForm_Unload(Cancel); }
    void Form_Activate() final { MDIForm_Activate(); }
    void Form_Deactivate() final { MDIForm_Deactivate(); }
    void Form_Resize() final { MDIForm_Resize(); }

    QWidget* mdiArea() const;
    // The size of the client window the child forms live in, in twips (0 before it is laid out).
    Single ClientAreaWidth() const;
    Single ClientAreaHeight() const;
};

// The loaded forms, in the order they were loaded.
std::vector<Form*> Forms();
// The loaded MDI frame, or null.
MDIForm* theMDIForm();
// Unloads a form: QueryUnload, then Unload, either of which may cancel (false). The object is
// released once the event that asked for it has returned.
bool Unload(Form& form, Integer unloadMode = vbFormCode);
// Unloads every form, the MDI frame last (tests' tear-down, the program's end).
void unloadAllForms();
bool isLoaded(const Form* form);

namespace detail {
class DefaultFormBase {
public:
    DefaultFormBase() = default;
    DefaultFormBase(const DefaultFormBase&) = delete;
    DefaultFormBase& operator=(const DefaultFormBase&) = delete;
    ~DefaultFormBase();
    bool isLoaded() const { return instance_ != nullptr; }
    Form* loadedInstance() const { return instance_; }
    // Unloads the instance when one is loaded.
    bool Unload(Integer unloadMode = vbFormCode);

protected:
    Form& touch();
    virtual Form* make() = 0;

private:
    Form* instance_ = nullptr;
    friend class FormRuntime;
};
}  // namespace detail

// The default instance of a form class: touching it loads the form.
template <class T>
class DefaultForm : public detail::DefaultFormBase {
public:
    T& get() { return static_cast<T&>(touch()); }
    T* operator->() { return &get(); }
    T& operator*() { return get(); }
    // The loaded instance without loading it, or null.
    T* instance() const { return static_cast<T*>(loadedInstance()); }

protected:
    Form* make() override { return new T(); }
};

namespace detail {
void adoptForm(Form* f);
}
// A new instance of a form class, loaded (as `Dim f As New frmX` followed by a touch).
template <class T>
T& newForm() {
    T* f = new T();
    detail::adoptForm(f);
    return *f;
}

// Handlers for events raised outside any code of ours (Qt events, timers): a run-time error that
// escapes a handler is passed here instead of unwinding through the window system. The default
// writes it to the error stream; the game sets its own.
void setUnhandledErrorHandler(std::function<void(const Error&, const std::string& where)> handler);
// The last error that reached the handler (tests).
const std::optional<Error>& lastUnhandledError();
void clearLastUnhandledError();

}  // namespace vb
