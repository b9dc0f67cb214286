/*
 * Answers questions about the display, the pointer and the active window, and turns key notation
 * into Qt key events. Size queries prefer values set by code and fall back to the primary monitor;
 * the twips conversions divide by the scale held in the single Screen object, so changing that
 * scale affects later conversions. For typing, parseKeys first turns the whole string into a list
 * of strokes, and SendKeys or SendKeysTo then delivers them as press and release pairs. The two
 * differ in how the receiving widget is picked and when the events run.
 */
#include "platform/forms/screen.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/vb/cp1252.h"
#include "platform/win32/screen_depth.h"

namespace vb {

ScreenObject Screen;

// A width set by code wins while it is above zero; without one and without a screen the answer is
// 800. The height works the same way.
int ScreenObject::widthPixels() const {
    if (widthPx_ > 0) return widthPx_;
    if (auto* s = QGuiApplication::primaryScreen()) return s->geometry().width();
    return 800;
}

int ScreenObject::heightPixels() const {
    if (heightPx_ > 0) return heightPx_;
    if (auto* s = QGuiApplication::primaryScreen()) return s->geometry().height();
    return 600;
}

// At the default scale, 1024 pixels give 1024 * 15 = 15360 twips.
Single ScreenObject::Width() const { return static_cast<Single>(widthPixels()) * tppX_; }
Single ScreenObject::Height() const { return static_cast<Single>(heightPixels()) * tppY_; }

int ScreenObject::BitsPerPixel() const { return win32::screenBitsPerPixel(); }

// Qt keeps override cursors on a stack, so overriding_ records whether our one entry is on it.
// Later pointers replace that entry instead of pushing another, and one restore is then enough to
// return to the default. The value is stored even when there is no application yet to show it.
void ScreenObject::setMousePointer(Integer pointer) {
    mousePointer_ = pointer;
    if (!qApp) return;
    if (pointer == vbDefault) {
        if (overriding_) QApplication::restoreOverrideCursor();
        overriding_ = false;
        return;
    }
    QCursor c = detail::cursorFor(pointer, mouseIcon_);
    if (overriding_) QApplication::changeOverrideCursor(c);
    else QApplication::setOverrideCursor(c);
    overriding_ = true;
}

// The cursor on display was built from the previous icon, so a custom pointer is set again to
// rebuild it.
void ScreenObject::setMouseIcon(const QImage& icon) {
    mouseIcon_ = icon;
    if (mousePointer_ == vbCustom) setMousePointer(vbCustom);
}

// When the MDI frame is active, or no window of the program is, the frame's active child is the
// answer, or the frame itself if it has none. Another active window is mapped to its form instead.
Form* ScreenObject::ActiveForm() const {
    if (MDIForm* m = theMDIForm()) {
        QWidget* aw = QApplication::activeWindow();
        if (!aw || aw == m->windowWidget()) {
            if (Form* f = m->ActiveForm()) return f;
            return m;
        }
    }
    if (QWidget* aw = QApplication::activeWindow()) return detail::formOfWidget(aw);
    return nullptr;
}

Control* ScreenObject::ActiveControl() const {
    QWidget* fw = QApplication::focusWidget();
    return fw ? Control::fromWidget(fw) : nullptr;
}

void ScreenObject::setSizePixels(int width, int height) {
    widthPx_ = width;
    heightPx_ = height;
}

void ScreenObject::setTwipsPerPixel(Integer x, Integer y) {
    // Both values are checked before either is stored, because the conversions divide by them.
    if (x <= 0 || y <= 0) raise(errInvalidPropertyValue);
    tppX_ = x;
    tppY_ = y;
}

void ScreenObject::setBitsPerPixel(int bits) { win32::setScreenBitsPerPixel(bits); }

void ScreenObject::reset() {
    widthPx_ = heightPx_ = 0;
    tppX_ = tppY_ = 15;
    win32::setScreenBitsPerPixel(0);
    setMousePointer(vbDefault);
    mouseIcon_ = QImage();
}

// Rounds to the nearest pixel, halves away from zero: at 15 twips per pixel, 22 twips give 1 and
// 23 give 2.
int twipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips / Screen.TwipsPerPixelX())); }
int twipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips / Screen.TwipsPerPixelY())); }

void DoEvents() {
    if (!qApp) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // processEvents leaves deferred deletions waiting for an event loop, so they are carried out
    // here, before the pending forms are released.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    detail::releasePending();
}

// --- SendKeys ---

namespace {

struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers mods;
    QString text;
};

// Expects the name in upper case; 0 means it is no key name. F5 becomes Key_F1 + 4.
int namedKey(const std::string& name) {
    static const std::map<std::string, int> keys = {
        {"ENTER", Qt::Key_Return},
        {"TAB", Qt::Key_Tab},
        {"ESC", Qt::Key_Escape},
        {"ESCAPE", Qt::Key_Escape},
        {"BS", Qt::Key_Backspace},
        {"BKSP", Qt::Key_Backspace},
        {"BACKSPACE", Qt::Key_Backspace},
        {"DEL", Qt::Key_Delete},
        {"DELETE", Qt::Key_Delete},
        {"INS", Qt::Key_Insert},
        {"INSERT", Qt::Key_Insert},
        {"HOME", Qt::Key_Home},
        {"END", Qt::Key_End},
        {"PGUP", Qt::Key_PageUp},
        {"PGDN", Qt::Key_PageDown},
        {"LEFT", Qt::Key_Left},
        {"RIGHT", Qt::Key_Right},
        {"UP", Qt::Key_Up},
        {"DOWN", Qt::Key_Down},
        {"BREAK", Qt::Key_Pause},
        {"CAPSLOCK", Qt::Key_CapsLock},
    };
    auto it = keys.find(name);
    if (it != keys.end()) return it->second;
    if (name.size() >= 2 && name[0] == 'F') {
        int n = std::atoi(name.c_str() + 1);
        if (n >= 1 && n <= 16) return Qt::Key_F1 + n - 1;
    }
    return 0;
}

// Qt has one key code for both cases of a letter, so "A" becomes Key_A with Shift added, while "a"
// is Key_A alone.
KeyStroke charStroke(unsigned char c, Qt::KeyboardModifiers mods) {
    KeyStroke k;
    k.mods = mods;
    char32_t u = cp1252ToUnicode(c);
    k.text = QString(QChar(u));
    if (c >= 'a' && c <= 'z') k.key = Qt::Key_A + (c - 'a');
    else if (c >= 'A' && c <= 'Z') {
        k.key = Qt::Key_A + (c - 'A');
        k.mods |= Qt::ShiftModifier;
    } else if (c >= '0' && c <= '9') k.key = Qt::Key_0 + (c - '0');
    else if (c == ' ') k.key = Qt::Key_Space;
    else k.key = static_cast<int>(u);
    // With Ctrl or Alt held the stroke is a command and must carry no text to insert.
    if (mods & (Qt::ControlModifier | Qt::AltModifier)) k.text.clear();
    else if (mods & Qt::ShiftModifier) k.text = k.text.toUpper();
    return k;
}

// Modifiers gather in pending until a key, braces or a group uses them up: "^+a" gives one Key_A
// with Ctrl and Shift, and a following "b" is plain.
std::vector<KeyStroke> parseKeys(const std::string& s) {
    std::vector<KeyStroke> out;
    Qt::KeyboardModifiers pending;
    size_t i = 0;
    auto push = [&](KeyStroke k, int repeat = 1) {
        for (int r = 0; r < repeat; ++r) out.push_back(k);
    };
    while (i < s.size()) {
        char c = s[i];
        if (c == '+' || c == '^' || c == '%') {
            pending |= c == '+' ? Qt::ShiftModifier : c == '^' ? Qt::ControlModifier : Qt::AltModifier;
            ++i;
            continue;
        }
        if (c == '(') {
            size_t end = s.find(')', i);
            if (end == std::string::npos) raise(errInvalidCall);
            // The inner text is parsed without knowing the outer modifiers, so they are added to
            // each stroke afterwards: "+(ab)" yields "A" and "B", both with Shift.
            auto inner = parseKeys(s.substr(i + 1, end - i - 1));
            for (auto& k : inner) {
                k.mods |= pending;
                if (pending & (Qt::ControlModifier | Qt::AltModifier)) k.text.clear();
                else if (pending & Qt::ShiftModifier) k.text = k.text.toUpper();
                out.push_back(k);
            }
            pending = {};
            i = end + 1;
            continue;
        }
        if (c == '{') {
            // The search skips the first character after the brace, so "{}}" means a literal
            // closing brace.
            size_t end = s.find('}', i + 2);
            if (end == std::string::npos) raise(errInvalidCall);
            std::string body = s.substr(i + 1, end - i - 1);
            int repeat = 1;
            size_t sp = body.rfind(' ');
            // In "{x 3}" the space splits off the count 3. A space in first place is the key
            // itself, as in "{ }".
            if (sp != std::string::npos && sp > 0) {
                repeat = std::atoi(body.c_str() + sp + 1);
                body = body.substr(0, sp);
            }
            std::string upper;
            // Only the lookup uses upper case; body keeps its own, so "{a}" still types a small
            // letter.
            for (char ch : body) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (int k = namedKey(upper)) {
                KeyStroke ks;
                ks.key = k;
                ks.mods = pending;
                if (k == Qt::Key_Return) ks.text = "\r";
                push(ks, repeat);
            } else if (body.size() == 1) {
                push(charStroke(static_cast<unsigned char>(body[0]), pending), repeat);
            } else {
                raise(errInvalidCall);
            }
            pending = {};
            i = end + 1;
            continue;
        }
        if (c == '~') {
            KeyStroke ks;
            ks.key = Qt::Key_Return;
            ks.mods = pending;
            ks.text = "\r";
            push(ks);
        } else {
            push(charStroke(static_cast<unsigned char>(c), pending));
        }
        pending = {};
        ++i;
    }
    return out;
}

}  // namespace

void SendKeys(const std::string& keys, bool wait) {
    // Parsing comes first, so a malformed string raises its error before any key is sent.
    std::vector<KeyStroke> strokes = parseKeys(keys);
    QWidget* target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) {
        if (Form* f = Screen.ActiveForm()) target = f->clientWidget();
    }
    if (!target) return;  // no window of this program to type into
    for (const KeyStroke& k : strokes) {
        auto* press = new QKeyEvent(QEvent::KeyPress, k.key, k.mods, k.text);
        auto* release = new QKeyEvent(QEvent::KeyRelease, k.key, k.mods, k.text);
        if (wait) {
            // Focus is read again for each stroke, since an earlier one, such as Tab, may have
            // moved it.
            QWidget* now = QApplication::focusWidget() ? QApplication::focusWidget() : target;
            QApplication::sendEvent(now, press);
            QApplication::sendEvent(now, release);
            // sendEvent leaves ownership with the caller, whereas posted events are deleted by
            // Qt's queue.
            delete press;
            delete release;
        } else {
            QCoreApplication::postEvent(target, press);
            QCoreApplication::postEvent(target, release);
        }
    }
}

// Each stroke waits in a timer tied to the client widget, so strokes still waiting are dropped if
// that widget is destroyed.
void SendKeysTo(Form& target, const std::string& keys) {
    QWidget* w = target.clientWidget();
    if (!w) return;
    for (const KeyStroke& k : parseKeys(keys)) {
        // Later, as a key pressed in the form: to its focused control when it has one, else to the
        // form itself. A key posted to the client widget alone would pass as one handed up by a
        // child and reach no handler.
        QTimer::singleShot(0, w, [w, k] {
            QWidget* focus = QApplication::focusWidget();
            // The focus is looked up when the stroke runs, and a focused widget outside this form
            // is ignored.
            QWidget* to = focus && w->isAncestorOf(focus) ? focus : w;
            const QPointer<QWidget> alive = to;  // the key may close the form
            QKeyEvent press(QEvent::KeyPress, k.key, k.mods, k.text);
            detail::deliverKey(to, &press);
            QKeyEvent release(QEvent::KeyRelease, k.key, k.mods, k.text);
            if (alive) detail::deliverKey(to, &release);
        });
    }
}

}  // namespace vb
