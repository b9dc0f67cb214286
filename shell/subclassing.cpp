/*
 * Routes the messages of hooked windows through one shared procedure. HookhWnd stores the
 * procedure it replaces in mcolHookedWindows; WindowProc finds the window's entry there by handle,
 * chooses the handling by the entry's name and calls the stored procedure; UnhookhWnd puts that
 * procedure back and drops the entry. A window must therefore keep its entry for as long as
 * WindowProc is installed on it.
 */
#include "shell/subclassing.h"

#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/vb/strings.h"
#include "platform/win32/user32.h"
#include "shell/drawing_surfaces.h"

namespace keldar {

std::vector<clsControlClass> mcolHookedWindows;
bool mbSubclassFailed = false;

namespace {

// The result refers into the vector, so it holds only until an entry is added or erased. An
// unknown name raises instead of giving an empty entry.
clsControlClass& byKey(const std::string& key) {
    for (auto& c : mcolHookedWindows)
        if (vb::UCase(c.Name) == vb::UCase(key)) return c;
    vb::raise(vb::errInvalidCall);
}

std::string hookName(vb::Long hwnd, const std::string& name) {
    return name.empty() ? vb::CStr(static_cast<long>(hwnd)) : name;
}

// The previous procedure of a window, for passing a message on unchanged.
vb::Long previousOf(vb::Long hwnd) {
    // Searches by handle and raises nothing itself, because WindowProc calls it outside its try
    // block.
    for (auto& c : mcolHookedWindows)
        if (c.hWnd == hwnd) return c.SubClassAddress;
    return 0;
}

// The frame that owns a hooked window: its frame window or its client window. Not simply the
// first frame loaded: a child window opened before the main window brings up a frame of its own.
vb::MDIForm& frameOf(vb::Long hwnd, bool client) {
    for (vb::Form* f : vb::Forms()) {
        if (!f->isMDIForm()) continue;
        auto* m = static_cast<vb::MDIForm*>(f);
        if (static_cast<vb::Long>(client ? m->clientHWnd() : m->hWnd()) == hwnd) return *m;
    }
    vb::raise(vb::errObjectNotSet);
}

}  // namespace

bool HookhWnd(vb::Long& hwnd, const std::string& name) {
    std::string key = hookName(hwnd, name);
    vb::Long previous = win32::SetWindowLongA(hwnd, win32::GWL_WNDPROC, win32::AddressOf(&WindowProc));
    for (auto& c : mcolHookedWindows)
        if (vb::UCase(c.Name) == vb::UCase(key))
            vb::raise(457, "This key is already associated with an element of this collection");
    mcolHookedWindows.push_back(clsControlClass{hwnd, previous, 0, key});
    return true;
}

vb::Long UnhookhWnd(vb::Long& hwnd, const std::string& name) {
    try {
        std::string key = hookName(hwnd, name);
        clsControlClass& entry = byKey(key);
        if (entry.SubClassAddress > 0) {
            // Done before the erase, which would leave entry referring to a removed element.
            vb::Long replaced = win32::SetWindowLongA(hwnd, win32::GWL_WNDPROC, entry.SubClassAddress);
            for (auto it = mcolHookedWindows.begin(); it != mcolHookedWindows.end(); ++it)
                if (vb::UCase(it->Name) == vb::UCase(key)) {
                    mcolHookedWindows.erase(it);
                    break;
                }
            return replaced;
        }
        return 0;
    } catch (const vb::Error& e) {
        vb::MsgBox("Error '" + e.Description + "' occurred in (KELDAR2)modMessages:UnhookhWnd!", vb::vbOKOnly);
        return 0;
    }
}

vb::Long WindowProc(vb::Long hwnd, vb::Long msg, vb::Long wParam, vb::Long lParam) {
    if (mbSubclassFailed) return win32::CallWindowProcA(previousOf(hwnd), hwnd, msg, wParam, lParam);
    // Declared outside the try so that the catch can still return the previous procedure's answer,
    // as when WM_PAINT was passed on and the tiling after it fails.
    vb::Long result = 0;
    try {
        std::string name;
        for (auto& c : mcolHookedWindows)
            if (c.hWnd == hwnd) {
                name = c.Name;
                break;
            }
        std::string upper = vb::UCase(name);
        // A window without an entry leaves name empty. hookName never yields an empty key, so
        // byKey then raises and the catch below takes over.
        vb::Long previous = byKey(name).SubClassAddress;
        if (upper == "MAIN") {
            // The high word of wParam tells whether the window is minimized, so the whole value
            // equals WA_CLICKACTIVE only when it is not.
            if (msg == win32::WM_ACTIVATE && wParam == win32::WA_CLICKACTIVE) kelRealizePalette();
            if (msg == win32::WM_SYSCOMMAND && wParam == win32::SC_SCREENSAVE)
                frameOf(hwnd, false).setWindowState(vb::vbMinimized);
            result = win32::CallWindowProcA(previous, hwnd, msg, wParam, lParam);
            return result;
        }
        if (upper == "MAINCHILD") {
            if (msg == win32::WM_PAINT) {
                // The previous procedure paints first; tiles drawn before it could be painted
                // over.
                result = win32::CallWindowProcA(previous, hwnd, msg, wParam, lParam);
                vb::MDIForm& frame = frameOf(hwnd, true);
                auto& palette = frame.controlNamed("picPalette").as<vb::PictureBox>();
                vb::Long source = static_cast<vb::Long>(palette.hWnd());
                vb::Long sourceDC = static_cast<vb::Long>(palette.hDC());
                vb::Long frameWindow = static_cast<vb::Long>(frame.hWnd());
                kelTileMDIClient(source, sourceDC, frameWindow);
                return result;
            }
            if (msg == win32::WM_ERASEBKGND) return 0;
            return win32::CallWindowProcA(previous, hwnd, msg, wParam, lParam);
        }
        return win32::CallWindowProcA(previous, hwnd, msg, wParam, lParam);
    } catch (...) {
        // Set before the message box: the box runs its own message loop, and messages that reach
        // this procedure meanwhile must be passed straight on rather than fail again.
        mbSubclassFailed = true;
        vb::Error e = vb::toError(std::current_exception());
        vb::MsgBox("Error '" + e.Description + "' occurred in (KELDAR2)modMessages:WindowProc!", vb::vbOKOnly);
        return result;
    }
}

}  // namespace keldar
