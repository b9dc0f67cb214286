// Text measurement and output. Widths come from one table per font of the advance of every
// single-byte character, so a measured extent is exactly what TextOut draws.
#include <QFontMetrics>
#include <QHash>
#include <QPainter>

#include <array>

#include "platform/vb/cp1252.h"
#include "platform/win32/gdi_internal.h"

namespace win32 {

namespace {

// Every advance is in pixels and indexed by the raw byte. An advance of 0 also tells TextOutA to
// draw nothing for that byte, so a byte that should show a glyph needs a width above 0 here.
struct FontWidths {
    std::array<int, 256> advance{};
    int maxPrintable = 0;
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int leading = 0;
    int averageWidth = 0;
};

// Bytes that draw a glyph: not the controls, and not the five byte values Windows-1252 leaves
// undefined (they show the font's missing-glyph box).
bool printable(int byte) {
    // The cast-free int range matters: widthsOf passes 0 to 255, so bytes from 0x80 up arrive as
    // positive numbers and are not caught by the control test.
    if (byte < 0x20 || byte == 0x7F) return false;
    switch (byte) {
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D: return false;
    default: return true;
    }
}

// Goes through the Windows-1252 table because 0x80 to 0x9F differ from Unicode there: byte 0x80 is
// the euro sign, U+20AC. One char16_t is enough, as that code page has no character beyond U+FFFF.
QChar glyphOf(unsigned char byte) { return QChar(static_cast<char16_t>(vb::cp1252ToUnicode(byte))); }

// Pixel text as Windows draws it: no kerning between characters, no smoothing.
QFont drawingFont(QFont font) {
    // The font is a copy, so the one selected in the DC keeps its own settings. Measuring and
    // drawing both pass through here; a font changed in only one of them would get another table
    // and the extents would no longer match the output.
    font.setKerning(false);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Looks in the last-used slot, then in the cache, and measures only when both miss. The reference
// may point into either, and a later call can overwrite the slot or clear the cache, so use it
// before asking for another font and don't store it.
const FontWidths& widthsOf(const QFont& font) {
    // The font asked for last, first: a list filled line by line measures every line in one font,
    // and making the font's key costs more than the measuring.
    static QFont lastFont;
    // A copy, not a pointer into the cache, so it stays valid when the cache is cleared or
    // rehashed.
    static FontWidths lastWidths;
    static bool haveLast = false;
    if (haveLast && font == lastFont) return lastWidths;
    static QHash<QString, FontWidths> cache;
    QString key = font.key();
    auto it = cache.find(key);
    if (it != cache.end()) {
        lastFont = font;
        lastWidths = *it;
        haveLast = true;
        return lastWidths;
    }
    // Bounds the memory a program with many fonts can take: the insertion that finds 65 tables
    // held drops them all first, and fonts still in use are simply measured again.
    if (cache.size() > 64) cache.clear();
    QFontMetrics metrics(font);
    FontWidths w;
    for (int byte = 0; byte < 256; ++byte) {
        // Each byte is measured alone, so a string's width is the plain sum of its bytes'
        // advances.
        w.advance[byte] = printable(byte) ? metrics.horizontalAdvance(glyphOf(static_cast<unsigned char>(byte))) : 0;
        if (printable(byte)) w.maxPrintable = std::max(w.maxPrintable, w.advance[byte]);
    }
    w.ascent = metrics.ascent();
    w.descent = metrics.descent();
    w.height = w.ascent + w.descent;
    // Qt allows a font to report negative leading; that becomes 0.
    w.leading = std::max(0, metrics.leading());
    w.averageWidth = metrics.averageCharWidth();
    lastFont = font;
    lastWidths = w;
    haveLast = true;
    return *cache.insert(key, w);
}

// The count must not exceed the text's length; both callers clamp it first. The cast to unsigned
// char keeps bytes above 0x7F from becoming negative indexes where char is signed.
int extentOf(const FontWidths& widths, const std::string& text, std::size_t count) {
    int total = 0;
    for (std::size_t i = 0; i < count; ++i) total += widths.advance[static_cast<unsigned char>(text[i])];
    return total;
}

BOOL textExtent(HDC dc, const std::string& text, int count, SIZE* size) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return 0;
    if (size == nullptr || count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const FontWidths& widths = widthsOf(drawingFont(gdi::currentFont(*object)));
    // The negative test above has to come first, since -1 cast to size_t would turn into a huge
    // count. A count past the end is cut to the text: 10 with "abc" measures 3 characters.
    std::size_t n = std::min(static_cast<std::size_t>(count), text.size());
    size->cx = extentOf(widths, text, n);
    size->cy = widths.height;
    return 1;
}

}  // namespace

BOOL GetTextExtentPointA(HDC dc, const std::string& text, int count, SIZE* size) {
    return textExtent(dc, text, count, size);
}

BOOL GetTextExtentPoint32A(HDC dc, const std::string& text, int count, SIZE* size) {
    return textExtent(dc, text, count, size);
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return 0;
    if (metrics == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    QFont font = drawingFont(gdi::currentFont(*object));
    const FontWidths& widths = widthsOf(font);
    TEXTMETRICA tm;
    tm.tmHeight = widths.height;
    tm.tmAscent = widths.ascent;
    tm.tmDescent = widths.descent;
    // The part of the cell beyond the nominal size: a 13 pixel font with a height of 16 reports 3.
    // A cell smaller than the nominal size reports 0.
    tm.tmInternalLeading = std::max(0, widths.height - font.pixelSize());
    tm.tmExternalLeading = widths.leading;
    tm.tmAveCharWidth = widths.averageWidth;
    tm.tmMaxCharWidth = widths.maxPrintable;
    // Only two weights are reported. Qt calls anything heavier than medium bold, so a demi-bold
    // font also reads as 700.
    tm.tmWeight = font.bold() ? 700 : 400;
    tm.tmFirstChar = 0x1E;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = 0x1F;
    tm.tmBreakChar = 0x20;
    tm.tmItalic = font.italic() ? 1 : 0;
    tm.tmUnderlined = font.underline() ? 1 : 0;
    tm.tmStruckOut = font.strikeOut() ? 1 : 0;
    // Low bit set means a variable pitch; 0x06 marks an outline (TrueType) font.
    tm.tmPitchAndFamily = static_cast<BYTE>((QFontInfo(font).fixedPitch() ? 0 : 1) | 0x06);
    tm.tmCharSet = 0;
    *metrics = tm;
    return 1;
}

BOOL TextOutA(HDC dc, int x, int y, const std::string& text, int count) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return 0;
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::size_t n = std::min(static_cast<std::size_t>(count), text.size());
    QFont font = drawingFont(gdi::currentFont(*object));
    const FontWidths& widths = widthsOf(font);

    Surface* surface = nullptr;
    QPainter own;
    QPainter* painter = nullptr;
    // A printer page keeps its painter open across calls, so it is borrowed and not ended here.
    // Other DCs get a painter that lives only for this call.
    if (object->kind == gdi::DCKind::Printer) {
        painter = &object->page->painter();
    } else {
        surface = gdi::targetSurface(*object);
        if (surface == nullptr || surface->image.isNull()) return 0;
        // Done before begin, because an image must not be replaced while a painter is open on it.
        gdi::ensureRgb32(surface->image);
        own.begin(&surface->image);
        painter = &own;
    }
    // The page's painter outlives this call, so without save and restore the font and pen set here
    // would leak into later drawing.
    painter->save();
    // The background goes down before the glyphs, in one rectangle covering the full extent;
    // filling it later would paint over the text.
    if (gdi::bkMode(*object) == OPAQUE)
        painter->fillRect(QRect(x, y, extentOf(widths, text, n), widths.height), toQColor(gdi::bkColor(*object)));
    painter->setFont(font);
    painter->setPen(toQColor(gdi::textColor(*object)));
    // Each glyph is placed from the table and not by Qt's layout of the whole string. With x = 10
    // and advances 7 and 6, the glyphs stand at 10 and 17 and the pen ends at 23, which matches
    // the extent of 13.
    int pen = x;
    for (std::size_t i = 0; i < n; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The caller's y is the top of the text while drawText takes the baseline: y = 20 with an
        // ascent of 12 draws at 32.
        if (widths.advance[byte] > 0) painter->drawText(QPoint(pen, y + widths.ascent), QString(glyphOf(byte)));
        pen += widths.advance[byte];
    }
    painter->restore();
    // The painter is closed before the notification, so whoever reacts to it finds the image
    // complete and free to paint on.
    if (own.isActive()) own.end();
    if (surface != nullptr) surface->notifyChanged();
    return 1;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return CLR_INVALID;
    COLORREF previous = gdi::textColor(*object);
    // Keeps the three colour bytes and drops the top one: 0xFF123456 is stored as 0x123456. A
    // stored colour therefore can't be mistaken for CLR_INVALID, the failure result.
    object->textColor = color & 0x00FFFFFF;
    return previous;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return CLR_INVALID;
    COLORREF previous = gdi::bkColor(*object);
    object->bkColor = color & 0x00FFFFFF;
    return previous;
}

int SetBkMode(HDC dc, int mode) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return 0;
    // Anything but the two modes leaves the DC unchanged. Both modes are nonzero, so a result of 0
    // clearly means failure.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = gdi::bkMode(*object);
    object->bkMode = mode;
    return previous;
}

}  // namespace win32
