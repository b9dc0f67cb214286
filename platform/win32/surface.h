#pragma once
// The meeting point of the forms layer and the drawing functions: a Surface is the pixels of a
// form, a picture box, a memory bitmap or the printer page. The forms layer owns the surfaces of
// its windows and repaints a window when its surface reports a change; the drawing functions
// (BitBlt, StretchBlt, text output, …) work on surfaces through device-context handles.
#include <QColor>
#include <QFont>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

namespace win32 {

using HDC = std::intptr_t;
using HGDIOBJ = std::intptr_t;
using HBITMAP = std::intptr_t;
using HPALETTE = std::intptr_t;
using HFONT = std::intptr_t;
using HWND = std::intptr_t;
using COLORREF = std::uint32_t;  // 0x00BBGGRR as Windows packs colours

struct Surface {
    // 32-bit pixels (QImage::Format_RGB32); raster operations work bitwise on them.
    QImage image;
    // The font, text colour and background used by text output on this surface.
    QFont font;
    COLORREF foreColor = 0;
    COLORREF backColor = 0xFFFFFF;
    bool transparentText = true;
    // Called after drawing changed pixels (the forms layer repaints its widget).
    std::function<void()> changed;
    void notifyChanged() {
        if (changed) changed();
    }

    Surface() = default;
    Surface(const Surface&) = default;
    Surface(Surface&&) = default;
    Surface& operator=(const Surface&) = default;
    Surface& operator=(Surface&&) = default;
    // A surface that goes away takes its device contexts with it: their handles turn invalid
    // (every call on them fails as on a deleted DC) instead of drawing into freed memory.
    ~Surface();
};

// A device context drawing on a surface owned by someone else (a window or picture box); the
// handle stays valid until releaseSurfaceDC. Asking again for the same surface gives the same
// handle (its stretch mode, colours and selected font persist, like a window's own DC) and
// counts one more release.
HDC surfaceDC(Surface* surface);
// The same for a surface the DC keeps alive itself until released (a snapshot of a window).
HDC surfaceDC(std::shared_ptr<Surface> surface);
void releaseSurfaceDC(HDC dc);
// The surface a device context currently draws on (for memory DCs: the selected bitmap), or null
// (an invalid handle, or the printer's DC, which draws on the page).
Surface* surfaceOf(HDC dc);

// Text is laid out at a logical 96 dots per inch whatever the monitor (15 twips per pixel).
constexpr int kLogicalDpi = 96;
// The font as drawn on a device of the given resolution: a point size becomes the whole pixel
// height Windows rounds it to (8 pt at 96 dpi is 11 pixels).
QFont fontAtDpi(const QFont& font, int dpi = kLogicalDpi);

inline QColor toQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
inline COLORREF fromQColor(const QColor& q) {
    return static_cast<COLORREF>(q.red()) | (static_cast<COLORREF>(q.green()) << 8) |
           (static_cast<COLORREF>(q.blue()) << 16);
}

}  // namespace win32
