#pragma once
// The object table behind the gdi32 handles; shared by the sources of the drawing layer only.
#include <QFont>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/win32/gdi.h"

namespace win32::gdi {

struct BitmapObject {
    std::shared_ptr<Surface> surface;
    QList<QRgb> colorTable;  // kept from an indexed picture; empty for plain bitmaps
    HDC selectedInto = 0;
};

struct FontObject {
    QFont font;
    int selections = 0;
};

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
    int selections = 0;
};

enum class DCKind { Surface, Memory, Printer };

struct DCObject {
    DCKind kind = DCKind::Memory;
    // Surface DCs: the surface drawn on, and the owner's reference when the DC keeps it alive.
    Surface* surface = nullptr;
    std::shared_ptr<Surface> ownedSurface;
    int references = 1;
    PrinterPage* page = nullptr;
    HBITMAP bitmap = 0;  // memory DCs: the selected bitmap (the stock one when fresh)
    HFONT font = 0;      // the stock font means: the surface's font, or the system font
    HPALETTE palette = 0;
    int stretchMode = BLACKONWHITE;
    std::optional<COLORREF> textColor;  // unset: follows the surface's colours
    std::optional<COLORREF> bkColor;
    std::optional<int> bkMode;
    // A deferred DC's content, made by the first call that reaches the DC (see createDeferredDC).
    std::function<void(HDC)> deferredFill;
};

struct Object {
    std::variant<DCObject, BitmapObject, FontObject, PaletteObject> body;
    bool stock = false;
};

// The handles of the stock objects every fresh DC starts with.
HBITMAP stockBitmap();
HFONT stockFont();
HPALETTE stockPalette();

// Looks a handle up; null (and ERROR_INVALID_HANDLE) when it is not a live object of that kind.
// A deferred DC found is filled first.
DCObject* findDC(HDC dc);
BitmapObject* findBitmap(HGDIOBJ handle);
FontObject* findFont(HGDIOBJ handle);
PaletteObject* findPalette(HGDIOBJ handle);

// Where a DC draws: its surface (memory DCs: the selected bitmap's), or null for the printer.
Surface* targetSurface(const DCObject& dc);
// The device's resolution: 96 for the screen and memory, the printer's for its DC.
int dotsPerInch(const DCObject& dc);
// The DC's current font as drawn on its device, and its text colours.
QFont currentFont(const DCObject& dc);
COLORREF textColor(const DCObject& dc);
COLORREF bkColor(const DCObject& dc);
int bkMode(const DCObject& dc);

// Makes a surface's pixels 32-bit so raster operations can work on them in place.
void ensureRgb32(QImage& image);

void failInvalidHandle();

}  // namespace win32::gdi
