#include "shell/window_layout.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "characters/game_state.h"
#include "platform/forms/event_wait.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/vb/datetime.h"
#include "platform/vb/strings.h"
#include "platform/win32/user32.h"
#include "shell/form_helpers.h"
#include "startup/character_record.h"

namespace keldar {

vb::FixedArray<WindowSlot, 0, 20> gudtWindowSlots;
vb::Integer giMainWidth = 0;
vb::Integer giMainHeight = 0;
bool gbMazeBusy = false;
vb::FormRef gfrmCurrentForm;

void kelInitWindowLayout() {
    static const vb::Integer sizes[21][2] = {
        {4110, 5520}, {0, 0},       {4185, 3510}, {7125, 1560}, {0, 0},       {6600, 4455}, {0, 0},
        {7710, 4335}, {0, 0},       {0, 0},       {7320, 4080}, {7290, 4785}, {5805, 4200}, {9240, 6660},
        {3900, 1875}, {6315, 4350}, {5670, 3735}, {4485, 1935}, {458, 493},   {5910, 3420}, {0, 0},
    };
    for (long s = 0; s <= 20; ++s) {
        gudtWindowSlots(s) = WindowSlot{};
        gudtWindowSlots(s).DefaultWidth = sizes[s][0];
        gudtWindowSlots(s).DefaultHeight = sizes[s][1];
    }
}

void kelcharDefaultWindows() {
    auto& pos = gudtCharacters(giActiveChar).WindowPos;
    const double px = vb::Screen.TwipsPerPixelX(), py = vb::Screen.TwipsPerPixelY();
    const double sw = vb::Screen.Width(), sh = vb::Screen.Height();
    const double mw = giMainWidth, mh = giMainHeight;
    const double b = static_cast<double>(vb::CLng(1.5 * py *
                                                  (win32::GetSystemMetrics(win32::SM_CYCAPTION) +
                                                   win32::GetSystemMetrics(win32::SM_CYFRAME))));
    auto L = [&](long s) -> double { return pos(s).Left; };
    auto T = [&](long s) -> double { return pos(s).Top; };
    auto W = [&](long s) -> double { return pos(s).Width; };
    auto H = [&](long s) -> double { return pos(s).Height; };
    auto place = [&](long s, double left, double top, bool normal) {
        pos(s).Left = vb::CLng(left);
        pos(s).Top = vb::CLng(top);
        if (normal) pos(s).WindowState = vb::vbNormal;
    };
    place(0, px, py, true);
    place(10, L(0) + W(0) + px, py, true);
    place(13, sw - W(13) - 5 * px, T(0), false);
    place(2, L(13) + W(13) - W(2) - 5 * px, sh - H(2) - b, true);
    place(17, px, 2 * py + H(0), true);
    place(3, mw - W(3) - 8 * px, mh - b - H(3), true);
    place(18, L(2) - W(18) - 10 * px, py + T(13) + H(13) + 25, true);
    if (T(18) + H(18) + b > sh) pos(18).Top = vb::CLng(sh - H(18) - b);
}

CharWindowPos kelClampWindowPlace(const CharWindowPos& saved, double screenWidth, double screenHeight) {
    auto clamp = [](vb::Long v, double low, double high) {
        const double lo = std::floor(low), hi = std::max(lo, std::floor(high));
        return static_cast<vb::Long>(std::clamp(static_cast<double>(v), lo, hi));
    };
    CharWindowPos p = saved;
    p.Width = clamp(saved.Width, 0, screenWidth);
    p.Height = clamp(saved.Height, 0, screenHeight);
    p.Left = clamp(saved.Left, -screenWidth, screenWidth);
    p.Top = clamp(saved.Top, -screenHeight, screenHeight);
    if (p.WindowState < vb::vbNormal || p.WindowState > vb::vbMaximized) p.WindowState = vb::vbNormal;
    return p;
}

void kelTakeWindowPlace(vb::Form& form, vb::Integer slot, bool centreWhenUnsaved, bool defaultSizeWhenUnsaved) {
    WindowSlot& ws = gudtWindowSlots(slot);
    const CharWindowPos saved =
        kelClampWindowPlace(gudtCharacters(0).WindowPos(slot), vb::Screen.Width(), vb::Screen.Height());
    form.setTag("NEW");
    vb::Single w = static_cast<vb::Single>(saved.Width), h = static_cast<vb::Single>(saved.Height);
    if (defaultSizeWhenUnsaved && (saved.Width == 0 || saved.Height == 0)) {
        vb::Single unitX = slot == kAutoMapSlot ? vb::Screen.TwipsPerPixelX() : 1;
        vb::Single unitY = slot == kAutoMapSlot ? vb::Screen.TwipsPerPixelY() : 1;
        w = ws.DefaultWidth * unitX;
        h = ws.DefaultHeight * unitY;
    }
    form.Move(static_cast<vb::Single>(saved.Left), static_cast<vb::Single>(saved.Top), w, h);
    if (centreWhenUnsaved && saved.Left == 0 && saved.Top == 0) CenterForm(form);
    ws.ScaledWidth = ws.DefaultWidth;
    ws.ScaledHeight = ws.DefaultHeight;
    ws.WindowHandle = static_cast<vb::Long>(form.hWnd());
    form.setTag("");
}

void kelLeaveWindowSlot(vb::Integer slot) { gudtWindowSlots(slot).WindowHandle = 0; }

void kelKeepFormOnScreen(vb::Form& form) {
    if (form.Left() > vb::Screen.Width()) form.setLeft(0);
    if (form.Top() > vb::Screen.Height()) form.setTop(0);
}

void kelSetCurrentForm(vb::Form* form) {
    try {
        gfrmCurrentForm = vb::FormRef(form);
    } catch (...) {
    }
}

void kelFocusCurrentForm() {
    try {
        if (vb::Form* f = gfrmCurrentForm.get()) f->SetFocus();
    } catch (...) {
    }
}

void kelPause(vb::Single seconds) {
    if (gbMazeBusy) return;
    if (vb::clock::isManual()) return;  // a test's clock only moves when the test moves it
    vb::Single start = vb::Timer();
    while (std::fabs(vb::Timer() - start) < seconds) {
        // Windows may repaint what the caller just changed.
        vb::repaintNow();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace keldar
