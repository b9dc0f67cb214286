// The window system's input for our forms: keys (KeyDown, KeyPress, KeyUp with key preview, the
// Default and Cancel buttons), the mouse (MouseDown, MouseUp, MouseMove, Click, DblClick), focus
// (GotFocus, LostFocus), F1 help and the pointer while a drag runs.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "platform/forms/drag.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/screen.h"
#include "platform/forms/widgets.h"
#include "platform/help/winhelp.h"
#include "platform/vb/cp1252.h"

namespace vb::detail {

// --- Key codes ---

Integer vbShift(Qt::KeyboardModifiers mods) {
    // Other modifiers, such as the keypad flag, leave no bit; Shift held with Ctrl gives
    // vbShiftMask and vbCtrlMask together.
    Integer s = 0;
    if (mods & Qt::ShiftModifier) s |= vbShiftMask;
    if (mods & Qt::ControlModifier) s |= vbCtrlMask;
    if (mods & Qt::AltModifier) s |= vbAltMask;
    return s;
}

// Gives 0 for a key without a code; handleKeyPress then skips KeyDown, and handleKeyRelease skips
// KeyUp.
Integer vbKeyCode(int key, Qt::KeyboardModifiers mods) {
    // This must come before the general ranges: Qt gives keypad digits the same key values as the
    // top row, and only the modifier tells them apart. Keypad 5 gives vbKeyNumpad0 + 5, the other
    // 5 gives vbKey0 + 5. A keypad key not listed here, such as Home, goes on to the tables below.
    if (mods & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<Integer>(vbKeyNumpad0 + (key - Qt::Key_0));
        switch (key) {
        case Qt::Key_Asterisk: return vbKeyMultiply;
        case Qt::Key_Plus: return vbKeyAdd;
        case Qt::Key_Minus: return vbKeySubtract;
        case Qt::Key_Period: return vbKeyDecimal;
        case Qt::Key_Slash: return vbKeyDivide;
        case Qt::Key_Enter: return vbKeyReturn;
        default: break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<Integer>(vbKeyA + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<Integer>(vbKey0 + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return static_cast<Integer>(vbKeyF1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace: return vbKeyBack;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as Backtab; both are the same key here.
    case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    case Qt::Key_Pause: return vbKeyPause;
    case Qt::Key_CapsLock: return vbKeyCapital;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // Shifted digits and punctuation keep the code of their key (a US layout).
    case Qt::Key_Exclam: return vbKey0 + 1;
    case Qt::Key_At: return vbKey0 + 2;
    case Qt::Key_NumberSign: return vbKey0 + 3;
    case Qt::Key_Dollar: return vbKey0 + 4;
    case Qt::Key_Percent: return vbKey0 + 5;
    case Qt::Key_AsciiCircum: return vbKey0 + 6;
    case Qt::Key_Ampersand: return vbKey0 + 7;
    case Qt::Key_Asterisk: return vbKey0 + 8;
    case Qt::Key_ParenLeft: return vbKey0 + 9;
    case Qt::Key_ParenRight: return vbKey0;
    // From here on, the plain and the shifted character of one key share a code, so a handler
    // tells them apart by the shift argument or in KeyPress.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less: return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater: return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return 222;
    default: return 0;
    }
}

// The way back from vbKeyCode, with some loss: a keypad digit becomes the plain digit key, so
// vbKeyNumpad0 + 3 gives Key_3 and the caller must add the keypad modifier if it matters. Codes
// not listed, such as vbKeyShift, give 0.
int qtKeyOf(Integer vbKey) {
    if (vbKey >= vbKeyA && vbKey <= vbKeyA + 25) return Qt::Key_A + (vbKey - vbKeyA);
    if (vbKey >= vbKey0 && vbKey <= vbKey0 + 9) return Qt::Key_0 + (vbKey - vbKey0);
    if (vbKey >= vbKeyF1 && vbKey <= vbKeyF1 + 23) return Qt::Key_F1 + (vbKey - vbKeyF1);
    if (vbKey >= vbKeyNumpad0 && vbKey <= vbKeyNumpad0 + 9) return Qt::Key_0 + (vbKey - vbKeyNumpad0);
    switch (vbKey) {
    case vbKeyBack: return Qt::Key_Backspace;
    case vbKeyTab: return Qt::Key_Tab;
    case vbKeyReturn: return Qt::Key_Return;
    case vbKeyEscape: return Qt::Key_Escape;
    case vbKeySpace: return Qt::Key_Space;
    case vbKeyPageUp: return Qt::Key_PageUp;
    case vbKeyPageDown: return Qt::Key_PageDown;
    case vbKeyEnd: return Qt::Key_End;
    case vbKeyHome: return Qt::Key_Home;
    case vbKeyLeft: return Qt::Key_Left;
    case vbKeyUp: return Qt::Key_Up;
    case vbKeyRight: return Qt::Key_Right;
    case vbKeyDown: return Qt::Key_Down;
    case vbKeyInsert: return Qt::Key_Insert;
    case vbKeyDelete: return Qt::Key_Delete;
    case 186: return Qt::Key_Semicolon;
    case 187: return Qt::Key_Equal;
    case 188: return Qt::Key_Comma;
    case 189: return Qt::Key_Minus;
    case 190: return Qt::Key_Period;
    case 191: return Qt::Key_Slash;
    case 192: return Qt::Key_QuoteLeft;
    case 219: return Qt::Key_BracketLeft;
    case 220: return Qt::Key_Backslash;
    case 221: return Qt::Key_BracketRight;
    case 222: return Qt::Key_Apostrophe;
    default: return 0;
    }
}

namespace {

// The character a key gives, as the code page's byte (KeyAscii), or -1 for none.
int keyAscii(const QKeyEvent* e) {
    Qt::KeyboardModifiers mods = e->modifiers();
    int key = e->key();
    // These keys are settled before the modifiers are looked at, so Ctrl+Enter still gives 13.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return 13;
    if (key == Qt::Key_Escape) return 27;
    if (key == Qt::Key_Backspace) return 8;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return -1;
    // Ctrl with a letter gives the control characters 1 to 26: Ctrl+C is 67 - 65 + 1 = 3. With Alt
    // held as well, the next test gives -1.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (mods & Qt::AltModifier) return -1;
    QString t = e->text();
    if (t.isEmpty()) return -1;
    char32_t u = t.at(0).unicode();
    // Of the control characters only backspace, return and escape count as typed characters.
    if (u < 32 && u != 8 && u != 13 && u != 27) return -1;
    char c = unicodeToCp1252(u);
    // A '?' that comes back for some other character means the code page has no place for it; -1
    // then spares the handlers a false question mark.
    if (c == '?' && u != '?') return -1;
    // The cast keeps bytes above 127 positive. Where char is signed, byte 233 would otherwise come
    // out as -23, and the caller would take it for no character.
    return static_cast<unsigned char>(c);
}

// Returns the first match in the order of Controls(), or null. It does not ask whether the button
// can be used, so a hidden Default button ends the search and the caller must test it with
// usable().
CommandButton* buttonOf(Form* f, bool isDefault) {
    for (Control* c : f->Controls()) {
        auto* b = dynamic_cast<CommandButton*>(c);
        if (b && (isDefault ? b->Default() : b->Cancel())) return b;
    }
    return nullptr;
}

// A control counts as usable only if it and every container around it are visible and enabled: a
// button in a disabled frame fails.
bool usable(const Control* c) {
    for (const Control* p = c; p; p = p->Container())
        if (!p->Visible() || !p->Enabled()) return false;
    return c->widget() != nullptr;
}

bool gDelivering = false;  // our own re-delivery of a key to a widget

// Delivers a key event to the widget itself, past the filter.
void deliver(QWidget* w, QKeyEvent* e) {
    // While the flag is up AppFilter lets keys through; without it this event would run the key
    // handlers a second time. sendEvent returns only after the event was handled, so the flag can
    // go down right after.
    gDelivering = true;
    QApplication::sendEvent(w, e);
    gDelivering = false;
}

// Returns true when the key is used up and false when the widget should get the original event.
// The order matters: Default or Cancel button, KeyDown, F1 help, KeyPress, and only then the
// widget itself.
bool handleKeyPress(QWidget* w, QKeyEvent* e) {
    // A widget that belongs to no control leaves c null. The form is then found through the
    // window, and its own handlers get the key even without KeyPreview.
    Control* c = Control::fromWidget(w);
    Form* f = c ? &c->Parent() : formOfWidgetInItsWindow(w);
    if (!f || !f->isLoaded()) return false;
    int key = e->key();
    // Tab moves the focus as the window system does; the form sees nothing of it.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return false;
    int ascii = keyAscii(e);
    // Enter and Esc belong to the Default and Cancel buttons before any key event.
    if (ascii == 13 || ascii == 27) {
        CommandButton* b = nullptr;
        // Enter on a focused command button clicks that button, not the Default one. Esc looks for
        // the Cancel button wherever the focus is.
        if (ascii == 13 && c && c->is<CommandButton>()) b = &c->as<CommandButton>();
        else b = buttonOf(f, ascii == 13);
        // If the button is missing or cannot be used, Enter or Esc goes on as an ordinary key with
        // KeyDown and KeyPress.
        if (b && usable(b)) {
            dispatch("Click", [b] { b->Click(); });
            return true;
        }
    }
    Integer code = vbKeyCode(key, e->modifiers());
    Integer shift = vbShift(e->modifiers());
    bool downSwallowed = false;
    if (code != 0) {
        // Compared after KeyDown to learn whether a handler opened help itself; the page is then
        // not opened twice.
        const long helpBefore = help::requestCount();
        dispatch("KeyDown", [&] {
            // With KeyPreview the form comes first. A handler takes the key by setting code to 0,
            // and a form that does so keeps it from the control.
            if (f->KeyPreview() || !c) f->Form_KeyDown(code, shift);
            if (code != 0 && c) c->KeyDown(code, shift);
        });
        downSwallowed = code == 0;
        // A handler may have unloaded the form, so f must not be used any further; the key counts
        // as used up. The same test follows KeyPress.
        if (!isLoaded(f)) return true;
        // F1 opens the window's help page as the window system does, in any window, modal ones
        // too; unless the key's handlers took the key or opened help themselves.
        if (code == vbKeyF1 && shift == 0 && help::requestCount() == helpBefore && f->HelpContextID() != 0) {
            win32::WinHelpA(f->hWnd(), App::HelpFile(), win32::HELP_CONTEXT, f->HelpContextID());
            return true;
        }
    }
    // Stays equal to ascii when no KeyPress runs, so a key without a character, at -1, counts as
    // unchanged below.
    int newAscii = ascii;
    // KeyPress runs even when KeyDown set the code to 0: taking the key down does not take its
    // character.
    if (ascii >= 0) {
        Integer ka = static_cast<Integer>(ascii);
        dispatch("KeyPress", [&] {
            if (f->KeyPreview() || !c) f->Form_KeyPress(ka);
            if (ka != 0 && c) c->KeyPress(ka);
        });
        newAscii = ka;
        if (!isLoaded(f)) return true;
    }
    bool charSwallowed = ascii >= 0 && newAscii == 0;
    // Nothing was taken or changed, so the widget gets the original event with its own text and
    // modifiers.
    if (!downSwallowed && !charSwallowed && newAscii == ascii) {
        // Alt+F4 closes the window as the system's window menu would.
        if (key == Qt::Key_F4 && (e->modifiers() & Qt::AltModifier)) {
            if (QWidget* win = f->windowWidget()) {
                // window() climbs to the top-level window, so from a form shown inside another
                // window it is the outer one that gets the close.
                QWidget* top = win->window();
                if (Form* tf = formOfWidget(top)) FormRuntime::userClose(*tf);
            }
            return true;
        }
        return false;
    }
    // The control still gets the character unless KeyPress took it (KeyCode 0 leaves it).
    if (newAscii > 0 && newAscii != 8 && newAscii != 13 && newAscii != 27 && newAscii >= 32) {
        QString text(QChar(cp1252ToUnicode(static_cast<unsigned char>(newAscii))));
        // The character travels in an event of its own, without a real key or modifiers, so the
        // widget sees just the text. If KeyPress changed 97 to 65, an 'A' arrives instead of an
        // 'a'.
        QKeyEvent only(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        deliver(w, &only);
    } else if (!downSwallowed && newAscii == ascii && ascii > 0) {
        return false;
    }
    // Reached too by a key without a character that KeyDown took: an arrow key whose code was set
    // to 0 never moves the cursor.
    return true;
}

// Releases are not paired with presses: an Enter that clicked the Default button can still raise
// KeyUp. The result is true only if a handler set the code to 0.
bool handleKeyRelease(QWidget* w, QKeyEvent* e) {
    Control* c = Control::fromWidget(w);
    Form* f = c ? &c->Parent() : formOfWidgetInItsWindow(w);
    if (!f || !f->isLoaded()) return false;
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) return false;
    Integer code = vbKeyCode(e->key(), e->modifiers());
    if (code == 0) return false;
    Integer shift = vbShift(e->modifiers());
    dispatch("KeyUp", [&] {
        if (f->KeyPreview() || !c) f->Form_KeyUp(code, shift);
        if (code != 0 && c) c->KeyUp(code, shift);
    });
    return code == 0;
}

// Installed on the application, so it sees an event before the receiving widget does, and
// returning true stops it there. Keys go through the handlers first; mouse events are taken only
// while a drag runs.
class AppFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (gDelivering || !obj->isWidgetType()) return false;
            auto* w = static_cast<QWidget*>(obj);
            // The focus of the window the key came to: the application's focus may still be in
            // another window (one the key's window was opened from) when the activation lags.
            QWidget* focus = w->window()->focusWidget();
            // Qt offers a key its widget ignored to the parent, and each step passes this filter
            // again; without the test the handlers would run once more for each ancestor. With no
            // focus widget, only the window itself takes the key.
            if (focus ? w != focus : !w->isWindow()) return false;  // a key passed up from a child
            // During a drag the keyboard does nothing but cancel it with Esc; releases are
            // swallowed as well.
            if (DragController::instance().isDragging()) {
                if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(ev)->key() == Qt::Key_Escape)
                    DragController::instance().cancel();
                return true;
            }
            auto* ke = static_cast<QKeyEvent*>(ev);
            return ev->type() == QEvent::KeyPress ? handleKeyPress(w, ke) : handleKeyRelease(w, ke);
        }
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            DragController& d = DragController::instance();
            if (!d.isDragging() || !obj->isWidgetType()) return false;
            auto* me = static_cast<QMouseEvent*>(ev);
            // Screen coordinates, because the event may come from whichever widget received it,
            // not just the dragged control.
            QPoint g = me->globalPosition().toPoint();
            if (ev->type() == QEvent::MouseMove) d.moveTo(g);
            else if (ev->type() == QEvent::MouseButtonRelease) d.release(g);
            // Presses and double clicks end here without effect, so no control gets a click while
            // the drag runs.
            return true;
        }
        default: return false;
        }
    }
};

// The control the last press went to. A release clicks only if it comes to the same one;
// gPressedForm does this for forms.
Control* gPressed = nullptr;
Form* gPressedForm = nullptr;

// The one button that went down or up. A move has no such button, which is why MouseMove uses
// buttonsHeld and its combined bits.
Integer buttonOfEvent(const QMouseEvent* e) {
    switch (e->button()) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

Integer buttonsHeld(const QMouseEvent* e) {
    Integer b = 0;
    if (e->buttons() & Qt::LeftButton) b |= vbLeftButton;
    if (e->buttons() & Qt::RightButton) b |= vbRightButton;
    if (e->buttons() & Qt::MiddleButton) b |= vbMiddleButton;
    return b;
}

}  // namespace

// Takes a key the same way as a real one, handlers first and then the widget, but without
// AppFilter's checks for focus and a running drag.
void deliverKey(QWidget* w, QKeyEvent* e) {
    bool consumed = e->type() == QEvent::KeyPress ? handleKeyPress(w, e) : handleKeyRelease(w, e);
    if (!consumed) deliver(w, e);
}

void ensureEventFilter() {
    static AppFilter* filter = nullptr;
    // May be called again and again: the filter is made once, and a call before the application
    // exists does nothing and leaves the work to a later one.
    if (filter || !qApp) return;
    filter = new AppFilter;
    qApp->installEventFilter(filter);
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
        Control* was = old ? Control::fromWidget(old) : nullptr;
        Control* is = now ? Control::fromWidget(now) : nullptr;
        // Focus moving between two widgets of the same control is no change for the program.
        // Otherwise LostFocus runs before GotFocus.
        if (was == is) return;
        if (was) dispatch("LostFocus", [was] { was->LostFocus(); });
        if (is) dispatch("GotFocus", [is] { is->GotFocus(); });
    });
}

// Handlers get positions relative to the client widget, in the control's scale unit. With clicks
// false, neither Click nor DblClick is raised here.
void controlMouse(Control* c, QWidget* receiver, QMouseEvent* e, bool clicks) {
    if (!c || !c->Enabled()) return;
    DragController& d = DragController::instance();
    if (d.isDragging()) return;
    QWidget* client = c->clientWidget() ? c->clientWidget() : receiver;
    QPointF p = receiver == client ? e->position()
                                   : QPointF(client->mapFromGlobal(receiver->mapToGlobal(e->position().toPoint())));
    Single unit = c->unitTwips();
    // Pixels to twips to units: at 15 twips a pixel, pixel 10 is 150 twips, which is 150 with a
    // unit of 1 twip and 10 with a unit of 15.
    Single x = static_cast<Single>(p.x() * Screen.TwipsPerPixelX() / unit);
    Single y = static_cast<Single>(p.y() * Screen.TwipsPerPixelY() / unit);
    Integer shift = vbShift(e->modifiers());
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        Integer b = buttonOfEvent(e);
        // The press starts the drag in place of MouseDown, and gPressed is not set for it.
        if (c->DragMode() == vbAutomatic && b == vbLeftButton) {
            d.begin(*c);
            e->accept();
            return;
        }
        gPressed = c;
        dispatch("MouseDown", [&] { c->MouseDown(b, shift, x, y); });
        break;
    }
    case QEvent::MouseButtonRelease: {
        Integer b = buttonOfEvent(e);
        // A click needs a left press and release on the same control with the pointer still over
        // the receiver; sliding off before letting go cancels it. It is decided before MouseUp
        // runs, so that handler cannot change it.
        bool click = clicks && gPressed == c && b == vbLeftButton && receiver->rect().contains(e->position().toPoint());
        // Cleared before the handlers run, so events arriving meanwhile do not match the old
        // press.
        gPressed = nullptr;
        dispatch("MouseUp", [&] {
            c->MouseUp(b, shift, x, y);
            if (click) c->Click();
        });
        break;
    }
    case QEvent::MouseButtonDblClick:
        // Qt sends the second press of a double click as this event, so it sets no gPressed and
        // the release after it raises MouseUp without a second Click.
        if (clicks && buttonOfEvent(e) == vbLeftButton) dispatch("DblClick", [&] { c->DblClick(); });
        break;
    case QEvent::MouseMove: dispatch("MouseMove", [&] { c->MouseMove(buttonsHeld(e), shift, x, y); }); break;
    default: break;
    }
}

// Like controlMouse, but the position is used as the receiver gives it, without mapping to another
// widget, and clicks are always raised.
void formMouse(Form* f, QWidget* receiver, QMouseEvent* e) {
    if (!f || !f->isLoaded() || DragController::instance().isDragging()) return;
    Single unit = f->scaleUnitTwips();
    Single x = static_cast<Single>(e->position().x() * Screen.TwipsPerPixelX() / unit);
    Single y = static_cast<Single>(e->position().y() * Screen.TwipsPerPixelY() / unit);
    Integer shift = vbShift(e->modifiers());
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        gPressedForm = f;
        Integer b = buttonOfEvent(e);
        dispatch("Form_MouseDown", [&] { f->Form_MouseDown(b, shift, x, y); });
        break;
    }
    case QEvent::MouseButtonRelease: {
        Integer b = buttonOfEvent(e);
        bool click = gPressedForm == f && b == vbLeftButton && receiver->rect().contains(e->position().toPoint());
        gPressedForm = nullptr;
        dispatch("Form_MouseUp", [&] {
            f->Form_MouseUp(b, shift, x, y);
            if (click) f->Form_Click();
        });
        break;
    }
    case QEvent::MouseButtonDblClick:
        if (buttonOfEvent(e) == vbLeftButton) dispatch("Form_DblClick", [&] { f->Form_DblClick(); });
        break;
    case QEvent::MouseMove: dispatch("Form_MouseMove", [&] { f->Form_MouseMove(buttonsHeld(e), shift, x, y); }); break;
    default: break;
    }
}

namespace {
// Reports the mouse events of widgets to their control while the widgets go on handling them; only
// a press that starts an automatic drag is held back. Click and DblClick are not raised from here.
class MouseRelay : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::MouseButtonDblClick: {
            // The cast needs the filter to sit on widgets only, as relayMouse installs it.
            auto* w = static_cast<QWidget*>(obj);
            Control* c = Control::fromWidget(w);
            if (!c) return false;
            auto* me = static_cast<QMouseEvent*>(ev);
            // An automatic drag takes the press from the widget.
            bool dragging = c->DragMode() == vbAutomatic && ev->type() == QEvent::MouseButtonPress &&
                            me->button() == Qt::LeftButton;
            controlMouse(c, w, me, false);
            return dragging;
        }
        default: return false;
        }
    }
};
}  // namespace

// Covers the widget and the children it has now; children made later are not watched, so call it
// once the widget is complete. One relay serves all widgets, since it keeps no state.
void relayMouse(QWidget* w) {
    static MouseRelay* relay = new MouseRelay;
    w->installEventFilter(relay);
    // Without tracking, Qt reports moves only while a button is held.
    w->setMouseTracking(true);
    for (QWidget* child : w->findChildren<QWidget*>()) {
        child->installEventFilter(relay);
        child->setMouseTracking(true);
    }
}

}  // namespace vb::detail
