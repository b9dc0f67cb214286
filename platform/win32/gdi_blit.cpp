// Block transfers: BitBlt, StretchBlt and the device-independent bitmaps, on 32-bit pixels.
#include <QPainter>

#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "platform/win32/gdi_internal.h"

namespace win32 {

namespace {

// Copies blocks of 32-bit pixels between device contexts, and converts between bitmaps and 24- or
// 32-bit DIBs. BitBlt and StretchBlt find both DCs, get the source pixels through sourceImage and
// pass them to transfer; StretchDIBits decodes its DIB into a temporary image and joins the same
// path. For the printer transfer paints with QPainter; for a surface it clips, runs copyRows for
// equal sizes or stretchRows otherwise, then notifies the surface. GetDIBits goes the other way on
// its own. Surface pixels are written with kOpaque set, since combining two pixels can clear the
// top byte.
constexpr std::uint32_t kOpaque = 0xFF000000u;

// Builds the text for an error message: a code in the table gives its name and number, such as
// "DSTINVERT (&H550009)", any other code just the number.
std::string ropName(DWORD rop) {
    struct Named {
        DWORD code;
        const char* name;
    };
    static constexpr Named names[] = {
        {0x00CC0020, "SRCCOPY"},    {0x00EE0086, "SRCPAINT"},   {0x008800C6, "SRCAND"},      {0x00660046, "SRCINVERT"},
        {0x00440328, "SRCERASE"},   {0x00330008, "NOTSRCCOPY"}, {0x001100A6, "NOTSRCERASE"}, {0x00C000CA, "MERGECOPY"},
        {0x00BB0226, "MERGEPAINT"}, {0x00F00021, "PATCOPY"},    {0x00FB0A09, "PATPAINT"},    {0x005A0049, "PATINVERT"},
        {0x00550009, "DSTINVERT"},  {0x00000042, "BLACKNESS"},  {0x00FF0062, "WHITENESS"},
    };
    // Hex has no overload for an unsigned 32-bit value, so the cast is what makes the call
    // unambiguous.
    std::string hex = "&H" + vb::Hex(static_cast<vb::Long>(rop));
    for (const Named& n : names)
        if (n.code == rop) return std::string(n.name) + " (" + hex + ")";
    return hex;
}

std::string modeName(int mode) {
    switch (mode) {
    case BLACKONWHITE: return "BLACKONWHITE";
    case WHITEONBLACK: return "WHITEONBLACK";
    case COLORONCOLOR: return "COLORONCOLOR";
    case HALFTONE: return "HALFTONE";
    default: return std::to_string(mode);
    }
}

// The entry points call this before looking at their handles, so an unsupported code raises even
// when a DC is invalid. withOp relies on it, because it silently does nothing for other codes.
void checkRop(const char* call, DWORD rop) {
    if (rop != SRCCOPY && rop != SRCPAINT && rop != SRCAND && rop != SRCINVERT)
        vb::notHandled(std::string(call) + " raster operation " + ropName(rop));
}

// The source pixel each destination pixel of a stretched line takes (nearest neighbour).
struct Mapping {
    int destStart = 0;        // first visible destination coordinate
    std::vector<int> source;  // its source coordinate, -1 when outside the source
};

// Clips the destination span to 0..destLimit and finds a source coordinate for each coordinate
// left. With dest 10, destLen 4, src 0 and srcLen 2 the sources are 0, 0, 1, 1. An empty source
// list means nothing is visible. destLen must not be 0; the callers return early for empty blocks.
Mapping mapAxis(int dest, int destLen, int destLimit, int src, int srcLen, int srcLimit) {
    Mapping m;
    int first = std::max(dest, 0);
    int last = std::min(dest + destLen, destLimit);  // exclusive
    m.destStart = first;
    if (last <= first) return m;
    m.source.resize(static_cast<std::size_t>(last - first));
    for (int d = first; d < last; ++d) {
        // The offset counts from dest, not from the clipped start, so a block hanging off the edge
        // keeps its sampling: dest -2, destLen 4, srcLen 2 starts at d = 0 with offset 2 * 2 / 4 =
        // 1. The product is taken in 64 bits because it can exceed an int.
        long long offset = static_cast<long long>(d - dest) * srcLen / destLen;
        int s = src + static_cast<int>(offset);
        // The -1 keeps the list in step with the destination coordinates; stretchRows leaves those
        // pixels as they were.
        m.source[static_cast<std::size_t>(d - first)] = (s >= 0 && s < srcLimit) ? s : -1;
    }
    return m;
}

// Combines pixels one by one through the two axis mappings. The source must not share pixels with
// an overlapping destination, which sourceImage sees to.
template <class Op>
void stretchRows(QImage& dest, const QImage& src, const Mapping& xs, const Mapping& ys, Op op) {
    for (std::size_t row = 0; row < ys.source.size(); ++row) {
        int sy = ys.source[row];
        if (sy < 0) continue;
        // Adding destStart here lets col index both the destination row and xs.source.
        auto* d = reinterpret_cast<std::uint32_t*>(dest.scanLine(ys.destStart + static_cast<int>(row))) + xs.destStart;
        const auto* s = reinterpret_cast<const std::uint32_t*>(src.constScanLine(sy));
        for (std::size_t col = 0; col < xs.source.size(); ++col) {
            int sx = xs.source[col];
            if (sx < 0) continue;
            std::uint32_t r;
            op(r, s[sx], d[col]);
            d[col] = r | kOpaque;
        }
    }
}

// Equal sizes: straight row copies, the path the view composition and the automap's icons take
// for every block. Eight or four pixels at a time (the eight as wide as the processor takes them
// at once), with the row addresses worked out once per block: the per-row lookups cost more than
// the pixels themselves on the small icon blocks. An operation that gives the same pixel when done
// twice (all but XOR) ends a row with one more group laid over the last pixels instead of going
// pixel by pixel.
template <class Vector, class Op>
inline void blend(const std::uint32_t* s, std::uint32_t* d, Op op) {
    // The pixels are loaded and stored with memcpy because a row position is only sure to be
    // aligned to 4 bytes, not to the width of the vector.
    Vector sv, dv;
    std::memcpy(&sv, s, sizeof sv);
    std::memcpy(&dv, d, sizeof dv);
    Vector r;
    op(r, sv, dv);
    // The constant is applied to every pixel of the group. Without it XOR of two opaque pixels
    // would leave a top byte of 0.
    r |= kOpaque;
    std::memcpy(d, &r, sizeof r);
}

// The compiler builds one version for AVX2 and one for other processors, and the choice between
// them is made at run time. Nothing is bounds-checked here, so the block must already be clipped
// to both images.
template <bool Repeatable, class Op>
__attribute__((target_clones("avx2", "default"))) void copyRows(QImage& dest, int x, int y, const QImage& src, int sx,
                                                                int sy, int w, int h, Op op) {
    using Eight = std::uint32_t __attribute__((vector_size(32)));
    using Four = std::uint32_t __attribute__((vector_size(16)));
    // bits() gives the image its own buffer if it was sharing one. It comes before constBits() so
    // that, when source and destination are the same image, both pointers refer to the same
    // buffer.
    std::uint8_t* destBase = dest.bits();
    const std::uint8_t* srcBase = src.constBits();
    const auto destStride = static_cast<std::size_t>(dest.bytesPerLine());
    const auto srcStride = static_cast<std::size_t>(src.bytesPerLine());
    for (int row = 0; row < h; ++row) {
        auto* d = reinterpret_cast<std::uint32_t*>(destBase + static_cast<std::size_t>(y + row) * destStride) + x;
        const auto* s =
            reinterpret_cast<const std::uint32_t*>(srcBase + static_cast<std::size_t>(sy + row) * srcStride) + sx;
        int col = 0;
        for (; col + 8 <= w; col += 8) blend<Eight>(s + col, d + col, op);
        // With w = 11 the loop does pixels 0 to 7 and this last group does 3 to 10, so 3 to 7 are
        // combined twice. That is harmless for copy, OR and AND, but XOR would undo itself.
        if (Repeatable && w >= 8) {
            if (col < w) blend<Eight>(s + w - 8, d + w - 8, op);
            continue;
        }
        // Reached by rows narrower than 8 pixels, and by XOR rows with pixels left over. An XOR
        // row of 15 goes as 8, then 4, then 3 single pixels.
        for (; col + 4 <= w; col += 4) blend<Four>(s + col, d + col, op);
        if (Repeatable && w >= 4) {
            if (col < w) blend<Four>(s + w - 4, d + w - 4, op);
            continue;
        }
        for (; col < w; ++col) {
            std::uint32_t r;
            op(r, s[col], d[col]);
            d[col] = r | kOpaque;
        }
    }
}

// Calls fn with the raster operation, op(result, source, destination) on pixels or groups of
// them (by reference: wide groups are not passed by value), and whether doing it twice gives the
// same pixel.
template <class Fn>
void withOp(DWORD rop, Fn fn) {
    // The lambdas are generic so that one definition serves single pixels and vector groups. The
    // flag travels as a type, which lets copyRows take it as a template argument.
    switch (rop) {
    case SRCCOPY: fn([](auto& r, const auto& s, const auto&) { r = s; }, std::true_type{}); break;
    case SRCPAINT: fn([](auto& r, const auto& s, const auto& d) { r = s | d; }, std::true_type{}); break;
    case SRCAND: fn([](auto& r, const auto& s, const auto& d) { r = s & d; }, std::true_type{}); break;
    // Not repeatable: s ^ (s ^ d) gives d back.
    case SRCINVERT: fn([](auto& r, const auto& s, const auto& d) { r = s ^ d; }, std::false_type{}); break;
    default: break;
    }
}

// Nearest neighbour is the one resampling there is: a reduction needs COLORONCOLOR, and HALFTONE's
// smoothing is not offered at all.
void checkStretchMode(const char* call, const gdi::DCObject& dest, int w, int h, int sw, int sh) {
    // Shrinking on one axis is enough to count as a reduction, so 100 x 10 drawn as 50 x 20 needs
    // COLORONCOLOR.
    bool reduces = w < sw || h < sh;
    bool scales = w != sw || h != sh;
    if (scales && (dest.stretchMode == HALFTONE || (reduces && dest.stretchMode != COLORONCOLOR)))
        vb::notHandled(std::string(call) + (reduces ? " reducing" : " enlarging") + " in stretch mode " +
                       modeName(dest.stretchMode));
}

// Draws the (sx, sy, sw, sh) part of an image onto a DC at (x, y, w, h); sizes are positive.
// surface is where the DC draws (gdi::targetSurface), null for the printer.
void transfer(const char* call, gdi::DCObject& dest, Surface* surface, int x, int y, int w, int h,
              const QImage& srcImage, int sx, int sy, int sw, int sh, DWORD rop) {
    if (dest.kind == gdi::DCKind::Printer) {
        if (rop != SRCCOPY)
            vb::notHandled(std::string(call) + " raster operation " + ropName(rop) + " onto the printer");
        // Only the part of the source inside the image is drawn, and the target shrinks to match.
        // With x 0, w 40, sx -10 and sw 20 the scale is 2, so drawing starts at 20 and the first
        // 20 units stay untouched.
        QRect visible = QRect(sx, sy, sw, sh).intersected(srcImage.rect());
        if (visible.isEmpty()) return;
        double scaleX = static_cast<double>(w) / sw;
        double scaleY = static_cast<double>(h) / sh;
        QRectF target(x + (visible.x() - sx) * scaleX, y + (visible.y() - sy) * scaleY, visible.width() * scaleX,
                      visible.height() * scaleY);
        QPainter& painter = dest.page->painter();
        // Keeps the printer output nearest neighbour like the surface path.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(target, srcImage, visible);
        return;
    }
    // With no surface to draw on this does nothing, and the calling function still reports
    // success.
    if (surface == nullptr || surface->image.isNull()) return;
    QImage& image = surface->image;
    // The row loops read and write the pixels as 32-bit words, so the format has to be settled
    // first.
    gdi::ensureRgb32(image);

    if (w == sw && h == sh) {
        // Clip the source to its image, then the destination to its own.
        int cx = x, cy = y, csx = sx, csy = sy, cw = w, ch = h;
        // csx is negative here, so subtracting it moves the destination right and adding it
        // narrows the block: x 10, sx -3, w 8 become cx 13, csx 0, cw 5.
        if (csx < 0) {
            cx -= csx;
            cw += csx;
            csx = 0;
        }
        if (csy < 0) {
            cy -= csy;
            ch += csy;
            csy = 0;
        }
        cw = std::min(cw, srcImage.width() - csx);
        ch = std::min(ch, srcImage.height() - csy);
        // Moving the source start by the amount cut from the width leaves its right edge where it
        // was, so the source clipping done above still holds.
        if (cx < 0) {
            csx -= cx;
            cw += cx;
            cx = 0;
        }
        if (cy < 0) {
            csy -= cy;
            ch += cy;
            cy = 0;
        }
        cw = std::min(cw, image.width() - cx);
        ch = std::min(ch, image.height() - cy);
        // Clipping can take the sizes below zero when the block misses an image entirely.
        if (cw <= 0 || ch <= 0) return;
        withOp(rop, [&](auto op, auto repeatable) {
            copyRows<decltype(repeatable)::value>(image, cx, cy, srcImage, csx, csy, cw, ch, op);
        });
    } else {
        Mapping xs = mapAxis(x, w, image.width(), sx, sw, srcImage.width());
        Mapping ys = mapAxis(y, h, image.height(), sy, sh, srcImage.height());
        if (xs.source.empty() || ys.source.empty()) return;
        withOp(rop, [&](auto op, auto) { stretchRows(image, srcImage, xs, ys, op); });
    }
    // The early returns above skip this, so a block clipped away completely causes no
    // notification.
    surface->notifyChanged();
}

// The pixels a source DC offers: its surface's own, or a copy of them in `copy` when they are
// the destination's and the blocks overlap elsewhere than in place, so the transfer reads what
// was there before it. Null when the DC draws on nothing.
const QImage* sourceImage(const char* call, const gdi::DCObject& src, Surface* dest, QRect from, QRect to,
                          QImage& copy) {
    if (src.kind == gdi::DCKind::Printer) vb::notHandled(std::string(call) + " from the printer");
    Surface* surface = gdi::targetSurface(src);
    if (surface == nullptr) return nullptr;
    gdi::ensureRgb32(surface->image);
    // In place each pixel is combined with itself, so no copy is needed. A shifted overlap does
    // need one: moving a block one pixel to the right would otherwise overwrite pixels that are
    // still to be read.
    if (surface != dest || from == to || !from.intersects(to)) return &surface->image;
    copy = surface->image;
    // Assigning a QImage only shares its pixels; detach gives the copy a buffer of its own before
    // the destination is written.
    copy.detach();
    return &copy;
}

}  // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    checkRop("BitBlt", rop);
    gdi::DCObject* target = gdi::findDC(dest);
    gdi::DCObject* source = gdi::findDC(src);
    if (target == nullptr || source == nullptr) return 0;
    if (width < 0 || height < 0) vb::notHandled("BitBlt with a mirrored block");
    // An empty block succeeds without reading the source.
    if (width == 0 || height == 0) return 1;
    Surface* to = gdi::targetSurface(*target);
    // Declared here because the pointer from sourceImage may refer to it and must stay valid
    // through transfer.
    QImage copy;
    const QImage* pixels =
        sourceImage("BitBlt", *source, to, QRect(srcX, srcY, width, height), QRect(x, y, width, height), copy);
    if (pixels == nullptr) return 0;
    transfer("BitBlt", *target, to, x, y, width, height, *pixels, srcX, srcY, width, height, rop);
    return 1;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth, int srcHeight,
                DWORD rop) {
    checkRop("StretchBlt", rop);
    gdi::DCObject* target = gdi::findDC(dest);
    gdi::DCObject* source = gdi::findDC(src);
    if (target == nullptr || source == nullptr) return 0;
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) vb::notHandled("StretchBlt with a mirrored block");
    // Besides reporting success, this keeps zero sizes away from the divisions in mapAxis and in
    // the printer path.
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return 1;
    checkStretchMode("StretchBlt", *target, width, height, srcWidth, srcHeight);
    Surface* to = gdi::targetSurface(*target);
    QImage copy;
    const QImage* pixels = sourceImage("StretchBlt", *source, to, QRect(srcX, srcY, srcWidth, srcHeight),
                                       QRect(x, y, width, height), copy);
    if (pixels == nullptr) return 0;
    transfer("StretchBlt", *target, to, x, y, width, height, *pixels, srcX, srcY, srcWidth, srcHeight, rop);
    return 1;
}

int SetStretchBltMode(HDC dc, int mode) {
    gdi::DCObject* object = gdi::findDC(dc);
    if (object == nullptr) return 0;
    if (mode < BLACKONWHITE || mode > HALFTONE) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int previous = object->stretchMode;
    object->stretchMode = mode;
    return previous;
}

int GetStretchBltMode(HDC dc) {
    gdi::DCObject* object = gdi::findDC(dc);
    return object != nullptr ? object->stretchMode : 0;
}

// ---- device-independent bitmaps ----

std::size_t dibRowBytes(const BITMAPINFOHEADER& header) {
    std::size_t bits = static_cast<std::size_t>(std::abs(header.biWidth)) * header.biBitCount;
    // Rows are padded to whole 32-bit words: 5 pixels at 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    return ((bits + 31) / 32) * 4;
}

std::size_t dibImageBytes(const BITMAPINFOHEADER& header) {
    return dibRowBytes(header) * static_cast<std::size_t>(std::abs(header.biHeight));
}

namespace {

// After this check biBitCount / 8 is 3 or 4, which the pixel loops of both callers depend on.
void checkDibFormat(const char* call, const BITMAPINFOHEADER& header, UINT usage) {
    if (usage != DIB_RGB_COLORS) vb::notHandled(std::string(call) + " with palette-index colours");
    if (header.biCompression != BI_RGB) vb::notHandled(std::string(call) + " of a compressed bitmap");
    if (header.biBitCount != 24 && header.biBitCount != 32)
        vb::notHandled(std::string(call) + " at " + std::to_string(header.biBitCount) + " bits per pixel");
}

}  // namespace

int GetDIBits(HDC dc, HBITMAP bitmap, UINT startRow, UINT rows, std::span<std::uint8_t> bits, BITMAPINFO* info,
              UINT usage) {
    if (gdi::findDC(dc) == nullptr) return 0;
    gdi::BitmapObject* source = gdi::findBitmap(bitmap);
    if (source == nullptr) return 0;
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    BITMAPINFOHEADER& header = info->bmiHeader;
    const QImage& image = source->surface->image;
    if (bits.empty() && header.biBitCount == 0) {
        // Asked for the bitmap's own format.
        header.biWidth = image.width();
        header.biHeight = image.height();
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
    }
    checkDibFormat("GetDIBits", header, usage);
    header.biSizeImage = static_cast<DWORD>(dibImageBytes(header));
    int height = std::abs(header.biHeight);
    // A header query never returns 0 here, since 0 means failure.
    if (bits.empty()) return height > 0 ? height : 1;
    if (startRow >= static_cast<UINT>(height)) return 0;
    // The test above keeps this unsigned subtraction from wrapping. Asking for 5 rows from row 8
    // of 10 gives 2.
    UINT count = std::min<UINT>(rows, static_cast<UINT>(height) - startRow);
    std::size_t rowBytes = dibRowBytes(header);
    if (bits.size() < rowBytes * count) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    bool bottomUp = header.biHeight > 0;
    int width = std::abs(header.biWidth);
    int bytesPerPixel = header.biBitCount / 8;
    // Clears the row padding, and the pixels where the header describes a DIB larger than the
    // bitmap; the loop below skips those.
    std::fill(bits.begin(), bits.begin() + static_cast<std::ptrdiff_t>(rowBytes * count), 0);
    for (UINT i = 0; i < count; ++i) {
        int dibRow = static_cast<int>(startRow + i);
        // In a bottom-up DIB of height 4, row 0 is image row 3. The buffer itself starts with
        // startRow, not with the DIB's first row.
        int imageRow = bottomUp ? height - 1 - dibRow : dibRow;
        if (imageRow >= image.height()) continue;
        const auto* s = reinterpret_cast<const std::uint32_t*>(image.constScanLine(imageRow));
        std::uint8_t* d = bits.data() + rowBytes * i;
        int n = std::min(width, image.width());
        for (int col = 0; col < n; ++col) {
            std::uint32_t p = s[col];
            // The lowest byte of a pixel is blue, so the bytes go out as blue, green, red.
            d[0] = static_cast<std::uint8_t>(p);
            d[1] = static_cast<std::uint8_t>(p >> 8);
            d[2] = static_cast<std::uint8_t>(p >> 16);
            if (bytesPerPixel == 4) d[3] = 0;
            d += bytesPerPixel;
        }
    }
    return static_cast<int>(count);
}

int StretchDIBits(HDC dest, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  std::span<const std::uint8_t> bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    checkRop("StretchDIBits", rop);
    gdi::DCObject* target = gdi::findDC(dest);
    if (target == nullptr) return 0;
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    checkDibFormat("StretchDIBits", header, usage);
    int dibWidth = std::abs(header.biWidth);
    int dibHeight = std::abs(header.biHeight);
    // The buffer must hold the whole DIB, even when just a part of it is drawn, because every row
    // is decoded below.
    if (dibWidth == 0 || dibHeight == 0 || bits.size() < dibImageBytes(header)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0) vb::notHandled("StretchDIBits with a mirrored block");
    if (width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) return 0;
    checkStretchMode("StretchDIBits", *target, width, height, srcWidth, srcHeight);

    QImage image(dibWidth, dibHeight, QImage::Format_RGB32);
    bool bottomUp = header.biHeight > 0;
    std::size_t rowBytes = dibRowBytes(header);
    int bytesPerPixel = header.biBitCount / 8;
    for (int row = 0; row < dibHeight; ++row) {
        // Bottom-up rows are flipped while decoding, so the image is top-down whatever the sign of
        // biHeight.
        const std::uint8_t* s = bits.data() + rowBytes * static_cast<std::size_t>(bottomUp ? dibHeight - 1 - row : row);
        auto* d = reinterpret_cast<std::uint32_t*>(image.scanLine(row));
        for (int col = 0; col < dibWidth; ++col, s += bytesPerPixel)
            d[col] = kOpaque | (std::uint32_t(s[2]) << 16) | (std::uint32_t(s[1]) << 8) | s[0];
    }
    // The source's y counts from the bottom row of a bottom-up DIB.
    int top = bottomUp ? dibHeight - srcY - srcHeight : srcY;
    // The image is a fresh temporary, so no overlap check is needed. For a bottom-up DIB of height
    // 10, srcY 2 and srcHeight 3 give top 5: image rows 5 to 7 hold DIB rows 4 down to 2.
    transfer("StretchDIBits", *target, gdi::targetSurface(*target), x, y, width, height, image, srcX, top, srcWidth,
             srcHeight, rop);
    return srcHeight;
}

}  // namespace win32
