#pragma once
// The gdi32 functions the game calls, with their Windows meaning on our own objects:
// device contexts over surfaces (windows, picture boxes), memory DCs with bitmaps, the printer's
// DC; block copies with raster operations applied bitwise on 32-bit pixels; device-independent
// bitmaps; palettes kept as data; text measurement and output.
//
// Handles are small integers that fit the game's 32-bit Longs and are never reused. A call on a
// handle that is 0, deleted or of the wrong kind fails the way Windows does — it returns 0
// (GDI_ERROR where that is the failure value) and GetLastError() gives ERROR_INVALID_HANDLE — and
// never touches memory. A raster operation, stretch mode or format the game has no use for raises
// vb::notHandled naming it instead of drawing something approximate.
//
// An object still selected into a DC is not deleted: DeleteObject returns 0 with ERROR_BUSY and the
// object stays as it was, usable in its DC; it can be deleted once selected out or once its DC is
// deleted.
#include <QImage>
#include <QList>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/win32/registry.h"  // ERROR_INVALID_HANDLE and the other error codes
#include "platform/win32/surface.h"

class QPainter;

namespace win32 {

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;

// The error code of the last failing call on this thread (ERROR_INVALID_HANDLE,
// ERROR_INVALID_PARAMETER); calls that succeed leave it alone, as on Windows.
constexpr long ERROR_INVALID_PARAMETER = 87;
constexpr long ERROR_BUSY = 170;
long GetLastError();
void SetLastError(long code);

// ---- raster operations (ternary codes as Windows numbers them) ----
constexpr DWORD SRCCOPY = 0x00CC0020;    // dest = source
constexpr DWORD SRCPAINT = 0x00EE0086;   // dest = source OR dest
constexpr DWORD SRCAND = 0x008800C6;     // dest = source AND dest
constexpr DWORD SRCINVERT = 0x00660046;  // dest = source XOR dest

// ---- stretch modes ----
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// ---- background modes ----
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// ---- GetDeviceCaps indexes ----
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// ---- device-independent bitmaps ----
constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr int GDI_ERROR = -1;
constexpr HGDIOBJ HGDI_ERROR = static_cast<HGDIOBJ>(-1);

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    WORD bmPlanes = 0;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;
};

struct RGBQUAD {
    BYTE rgbBlue = 0;
    BYTE rgbGreen = 0;
    BYTE rgbRed = 0;
    BYTE rgbReserved = 0;
};

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // positive: rows stored bottom-up; negative: top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

// The header with room for a full 256-entry colour table, as the game declares it.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

struct PALETTEENTRY {
    BYTE peRed = 0;
    BYTE peGreen = 0;
    BYTE peBlue = 0;
    BYTE peFlags = 0;
};

struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[256];
};

struct TEXTMETRICA {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    BYTE tmFirstChar = 0;
    BYTE tmLastChar = 0;
    BYTE tmDefaultChar = 0;
    BYTE tmBreakChar = 0;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

// ---- device contexts and objects ----
// A memory DC compatible with the given DC (or the screen for 0); it holds a 1 x 1 stock bitmap
// until one is selected.
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
// A 32-bit colour bitmap of the given size, black. Unlike Windows, a bitmap made
// compatible with a fresh memory DC is colour too, never monochrome.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Selects a bitmap (memory DCs only; a bitmap sits in one DC at a time) or a font; returns the
// object it replaces, 0 on failure.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
// Bitmaps fill a BITMAP (size); palettes give their entry count in a WORD. Returns the bytes
// written, or with a null buffer the bytes needed; 0 on failure.
int GetObjectA(HGDIOBJ object, int size, void* buffer);
int GetDeviceCaps(HDC dc, int index);

// ---- palettes ----
HPALETTE CreatePalette(const LOGPALETTE* palette);
// Returns the previously selected palette; a palette may be selected into any number of DCs.
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
// A true-colour display has no system palette to map into: nothing changes, 0 entries mapped.
UINT RealizePalette(HDC dc);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);

// ---- block transfers ----
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
// Source and destination sizes equal: a BitBlt. Otherwise the source is resampled nearest
// neighbour (COLORONCOLOR); an enlargement duplicates pixels in every mode but HALFTONE, a
// reduction in another mode is not handled. Mirroring (negative sizes) is not handled.
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);

// Reads rows of a bitmap as a 24- or 32-bit DIB (DIB_RGB_COLORS). With an empty buffer only the
// header is completed (biSizeImage). Returns the rows copied, 0 on failure; a buffer too small for
// the rows asked is refused.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT startRow, UINT rows, std::span<std::uint8_t> bits, BITMAPINFO* info,
              UINT usage);
// Draws a 24- or 32-bit DIB stretched onto a DC (source y counted from the DIB's bottom row for
// bottom-up DIBs, as Windows does). Returns the rows drawn, 0 on failure.
int StretchDIBits(HDC dest, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  std::span<const std::uint8_t> bits, const BITMAPINFO* info, UINT usage, DWORD rop);
// The bytes of one DIB row and of a whole DIB of the header's size and bit count.
std::size_t dibRowBytes(const BITMAPINFOHEADER& header);
std::size_t dibImageBytes(const BITMAPINFOHEADER& header);

// ---- text ----
// The extent of the first `count` characters of a Windows-1252 text in the DC's font, in pixels.
BOOL GetTextExtentPointA(HDC dc, const std::string& text, int count, SIZE* size);
BOOL GetTextExtentPoint32A(HDC dc, const std::string& text, int count, SIZE* size);
// tmMaxCharWidth is measured over the printable single-byte characters of the font as drawn,
// not taken from the font's own tables (which overstate it for many fonts).
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
// Draws text with its cell's top-left corner at (x, y), in the text colour, on the background
// colour when the background mode is OPAQUE.
BOOL TextOutA(HDC dc, int x, int y, const std::string& text, int count);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// ---- our own seams ----
// Wraps a picture as a bitmap (an indexed image keeps its colour table as the bitmap's). The
// caller owns the handle and frees it with DeleteObject. A null image gives 0.
HBITMAP createBitmapFromImage(const QImage& image);
// The pixels of a bitmap as a 32-bit image (a copy sharing data until written), null when invalid.
QImage imageOfBitmap(HBITMAP bitmap);
// A memory DC (as CreateCompatibleDC(0) makes) whose content is made when it is first used:
// `fill` runs once, given the DC, before the first call that reaches the DC does anything with
// it, so a surface nothing draws with costs nothing. DeleteDC drops a fill not yet run. A fill
// that raises leaves the DC as far as it got.
HDC createDeferredDC(std::function<void(HDC)> fill);
// A palette made from a colour table (at most 256 entries), freed with DeleteObject.
HPALETTE createPaletteFromColors(const QList<QRgb>& colors);
// A font object for selection into a DC, freed with DeleteObject.
HFONT createFontObject(const QFont& font);

// The printer's page as a drawing target: a DC on it paints through the page's painter, which
// starts the document on first use.
class PrinterPage {
public:
    virtual ~PrinterPage() = default;
    virtual QPainter& painter() = 0;
    virtual QSize pixelSize() const = 0;
    virtual int dotsPerInch() const = 0;
    // The font a fresh DC on the page writes with (the printer's own font).
    virtual QFont font() const = 0;
};
HDC createPrinterDC(PrinterPage* page);

// How many GDI objects (DCs, bitmaps, palettes, fonts) are alive; for leak checks in tests.
int liveObjectCount();

}  // namespace win32
