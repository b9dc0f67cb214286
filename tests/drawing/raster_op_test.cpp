// Raster operations, bit for bit on 32-bit pixels, through every call that takes one.
#include <map>

#include "platform/vb/error.h"
#include "tests/drawing/drawing_support.h"

namespace {

using namespace win32;
using drawing_test::hex;
using drawing_test::MemorySurface;

// One row of the table: a source and a destination pixel as 0xAARRGGBB and what the operation
// makes of them. For the mixed SRCAND row, F0 & 3C = 30, F0 & 5A = 50 and 0F & 96 = 06, hence
// 305006. The alpha byte is FF in each expected value, even for XOR, where FF ^ FF alone would
// give 00.
struct RopCase {
    const char* name;
    DWORD rop;
    QRgb src;
    QRgb dst;
    QRgb expected;
};

// Fixed source and destination pixels; the expected results are worked out by hand.
const RopCase kCases[] = {
    {"SRCCOPY over black", SRCCOPY, 0xFF123456, 0xFF000000, 0xFF123456},
    {"SRCCOPY of black", SRCCOPY, 0xFF000000, 0xFFFFFFFF, 0xFF000000},
    {"SRCAND white keeps", SRCAND, 0xFFFFFFFF, 0xFF3C5A96, 0xFF3C5A96},
    {"SRCAND black clears", SRCAND, 0xFF000000, 0xFF3C5A96, 0xFF000000},
    {"SRCAND mixed bits", SRCAND, 0xFFF0F00F, 0xFF3C5A96, 0xFF305006},
    {"SRCPAINT black keeps", SRCPAINT, 0xFF000000, 0xFF3C5A96, 0xFF3C5A96},
    {"SRCPAINT over black", SRCPAINT, 0xFF3C5A96, 0xFF000000, 0xFF3C5A96},
    {"SRCPAINT mixed bits", SRCPAINT, 0xFF0F0F00, 0xFF3C5A96, 0xFF3F5F96},
    {"SRCINVERT on white inverts", SRCINVERT, 0xFF3C5A96, 0xFFFFFFFF, 0xFFC3A569},
    {"SRCINVERT of itself is black", SRCINVERT, 0xFF808080, 0xFF808080, 0xFF000000},
    {"SRCINVERT mixed bits", SRCINVERT, 0xFF0F0F00, 0xFF3C5A96, 0xFF335596},
};

using Blit = std::function<BOOL(HDC dest, HDC src, DWORD rop)>;

// A way to apply an operation. Each blit has to fill the 2 x 2 block at (1, 1) of the destination,
// since the test checks fixed places inside and outside that block.
struct Call {
    const char* name;
    Blit blit;
};

// The enlarging entry spreads one source pixel over the block. Because the test's source has a
// single colour, the same expected values hold for it as for the unscaled calls. It sets the
// stretch mode itself, as each case comes with a new DC.
const Call kCalls[] = {
    {"BitBlt", [](HDC d, HDC s, DWORD rop) { return BitBlt(d, 1, 1, 2, 2, s, 0, 0, rop); }},
    {"StretchBlt same size", [](HDC d, HDC s, DWORD rop) { return StretchBlt(d, 1, 1, 2, 2, s, 0, 0, 2, 2, rop); }},
    {"StretchBlt enlarging",
     [](HDC d, HDC s, DWORD rop) {
         SetStretchBltMode(d, COLORONCOLOR);
         return StretchBlt(d, 1, 1, 2, 2, s, 0, 0, 1, 1, rop);
     }},
};

// Runs each call against each row of the table.
TEST(RasterOps, EveryOperationOnFixedPixels) {
    for (const Call& call : kCalls) {
        for (const RopCase& c : kCases) {
            SCOPED_TRACE(std::string(call.name) + ": " + c.name);
            // New surfaces for each pair keep the result of one operation from becoming the input
            // of the next.
            MemorySurface src(2, 2, c.src);
            MemorySurface dst(4, 4, c.dst);
            ASSERT_TRUE(call.blit(dst.dc, src.dc, c.rop));
            // (1, 1) and (2, 2) are opposite corners of the block, while (0, 0) and (3, 3) touch
            // it from outside. A block that is shifted or one pixel too large shows up in one of
            // these four.
            EXPECT_EQ(hex(dst.at(1, 1)), hex(c.expected));
            EXPECT_EQ(hex(dst.at(2, 2)), hex(c.expected));
            EXPECT_EQ(hex(dst.at(0, 0)), hex(c.dst)) << "outside the block";
            EXPECT_EQ(hex(dst.at(3, 3)), hex(c.dst)) << "outside the block";
        }
    }
}

TEST(RasterOps, StretchDIBitsAppliesTheSameOperations) {
    for (const RopCase& c : kCases) {
        SCOPED_TRACE(c.name);
        BITMAPINFO info{};
        // With a single row it makes no difference whether the DIB is stored bottom-up or
        // top-down.
        info.bmiHeader.biWidth = 1;
        info.bmiHeader.biHeight = 1;
        info.bmiHeader.biBitCount = 32;
        // A 32-bit DIB pixel lies in memory as blue, green, red and an unused byte. That byte is 0
        // here while the expected values have alpha FF, so the call must not carry it into the
        // surface.
        std::uint8_t pixel[4] = {static_cast<std::uint8_t>(qBlue(c.src)), static_cast<std::uint8_t>(qGreen(c.src)),
                                 static_cast<std::uint8_t>(qRed(c.src)), 0};
        MemorySurface dst(2, 2, c.dst);
        SetStretchBltMode(dst.dc, COLORONCOLOR);
        // The result is the number of rows, not a BOOL, hence the comparison with 1.
        ASSERT_EQ(StretchDIBits(dst.dc, 0, 0, 1, 1, 0, 0, 1, 1, pixel, &info, DIB_RGB_COLORS, c.rop), 1);
        EXPECT_EQ(hex(dst.at(0, 0)), hex(c.expected));
        EXPECT_EQ(hex(dst.at(1, 1)), hex(c.dst));
    }
}

TEST(RasterOps, OperationsTheGameNeverUsesAreRefusedByName) {
    struct Unhandled {
        DWORD rop;
        const char* name;
    };
    // Each code is paired with the text its error message must contain. The last one has no name
    // of its own and is reported as a Visual Basic hex number, without the leading zeros.
    const Unhandled unhandled[] = {{0x00330008, "NOTSRCCOPY"},
                                   {0x00BB0226, "MERGEPAINT"},
                                   {0x00000042, "BLACKNESS"},
                                   {0x00440328, "SRCERASE"},
                                   {0x00123456, "&H123456"}};
    MemorySurface src(2, 2, 0xFFFFFFFF);
    MemorySurface dst(2, 2, 0xFF000000);
    for (const Unhandled& u : unhandled) {
        SCOPED_TRACE(u.name);
        // The error is caught by hand because its number and text are checked as well. Getting
        // past the call without an exception counts as a failure.
        try {
            BitBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, u.rop);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number, vb::errNotHandled);
            EXPECT_NE(e.Description.find(u.name), std::string::npos) << e.Description;
            EXPECT_NE(e.Description.find("BitBlt"), std::string::npos) << e.Description;
        }
        EXPECT_THROW(StretchBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 2, 2, u.rop), vb::Error);
        // The operation has to be refused before a pixel is written: the source is white, so a
        // partial copy would show on the black destination.
        EXPECT_EQ(hex(dst.at(0, 0)), hex(0xFF000000)) << "nothing drawn";
    }
}

TEST(RasterOps, BlocksAreClippedToBothBitmaps) {
    MemorySurface src(3, 3, 0xFF0000FF);
    MemorySurface dst(4, 4, 0xFF000000);
    // Half the block lies left of and above the destination, and the source ends after 3 pixels.
    ASSERT_TRUE(BitBlt(dst.dc, -1, -1, 6, 6, src.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(hex(dst.at(0, 0)), hex(0xFF0000FF));
    EXPECT_EQ(hex(dst.at(1, 1)), hex(0xFF0000FF));
    EXPECT_EQ(hex(dst.at(2, 2)), hex(0xFF000000)) << "beyond the source's last column: untouched";
    // A source origin outside the source bitmap copies only the part that exists.
    MemorySurface dst2(4, 4, 0xFF000000);
    // Here the source column is x - 2: destination column 1 would read column -1 and stays black,
    // and column 2 reads column 0. Clipping the source must move the destination's start along
    // with it.
    ASSERT_TRUE(BitBlt(dst2.dc, 0, 0, 4, 4, src.dc, -2, 0, SRCCOPY));
    EXPECT_EQ(hex(dst2.at(1, 0)), hex(0xFF000000));
    EXPECT_EQ(hex(dst2.at(2, 0)), hex(0xFF0000FF));
    // Far outside: nothing, and no failure.
    EXPECT_TRUE(BitBlt(dst2.dc, 30000, -30000, 4, 4, src.dc, 0, 0, SRCCOPY));
}

TEST(RasterOps, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
    MemorySurface s(4, 1);
    const QRgb row[] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
    for (int x = 0; x < 4; ++x) s.set(x, 0, row[x]);
    // Copies columns 0 to 2 onto columns 1 to 3 of the same row. A plain copy from left to right
    // would read column 1 after overwriting it and spread the first pixel over the whole row; the
    // right result is 1, 1, 2, 3.
    ASSERT_TRUE(BitBlt(s.dc, 1, 0, 3, 1, s.dc, 0, 0, SRCCOPY));
    EXPECT_EQ(hex(s.at(1, 0)), hex(row[0]));
    EXPECT_EQ(hex(s.at(2, 0)), hex(row[1]));
    EXPECT_EQ(hex(s.at(3, 0)), hex(row[2]));
}

// Blocks of every width up to three groups of eight, at odd places, against the operation worked
// out pixel by pixel: the pixels are processed in groups, and a row's last few in a group laid
// over pixels already done (which XOR must never do).
TEST(RasterOps, BlocksOfEveryWidthGiveThePixelByPixelResult) {
    // Makes a pixel from its place alone, so the check after the blit can work out the old
    // contents again without keeping copies. The unsigned products may wrap around, which is well
    // defined, and the mask keeps 24 bits of colour under an alpha of FF. The salt makes source
    // and destination differ at the same place.
    const auto pixel = [](int x, int y, unsigned salt) {
        return 0xFF000000u |
               ((static_cast<unsigned>(x) * 2654435761u + static_cast<unsigned>(y) * 40503u + salt) & 0xFFFFFFu);
    };
    // The reference formulas for a single pixel. XOR has to put the alpha back, since FF ^ FF is
    // 00.
    const struct {
        DWORD rop;
        QRgb (*op)(QRgb, QRgb);
    } ops[] = {{SRCCOPY, [](QRgb s, QRgb) { return s; }},
               {SRCPAINT, [](QRgb s, QRgb d) { return s | d; }},
               {SRCAND, [](QRgb s, QRgb d) { return (s & d) | 0xFF000000u; }},
               {SRCINVERT, [](QRgb s, QRgb d) { return (s ^ d) | 0xFF000000u; }}};
    for (const auto& o : ops)
        for (int w = 1; w <= 24; ++w) {
            SCOPED_TRACE("operation " + hex(o.rop) + ", width " + std::to_string(w));
            // At the largest width, 24, the block ends before column 27 in the destination and
            // column 26 in the source. Nothing is clipped, and there are pixels left on the right
            // to show a write past the end.
            MemorySurface src(30, 3), dst(30, 3);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 30; ++x) {
                    src.set(x, y, pixel(x, y, 7));
                    dst.set(x, y, pixel(x, y, 99));
                }
            ASSERT_TRUE(BitBlt(dst.dc, 3, 1, w, 2, src.dc, 2, 0, o.rop));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 30; ++x) {
                    // There is no lower limit to test: the block covers rows 1 and 2, and row 2 is
                    // the last one.
                    const bool inside = x >= 3 && x < 3 + w && y >= 1;
                    // The block goes from (2, 0) to (3, 1), so destination (x, y) takes source (x
                    // - 1, y - 1). Pixels outside must still hold their starting pattern.
                    const QRgb expected = inside ? o.op(pixel(x - 1, y - 1, 7), pixel(x, y, 99)) : pixel(x, y, 99);
                    // ASSERT ends the test at the first wrong pixel, where EXPECT could print
                    // hundreds of them.
                    ASSERT_EQ(hex(dst.at(x, y)), hex(expected)) << "at " << x << "," << y;
                }
        }
}

TEST(RasterOps, ABlockOnItselfInPlaceOrShiftedReadsTheOldPixels) {
    MemorySurface s(20, 2);
    // Column x starts with the value x + 1, so after the shift by one to the right each copied
    // column holds its own number.
    for (int x = 0; x < 20; ++x) s.set(x, 0, 0xFF000000u | static_cast<QRgb>(x + 1));
    // In place: XOR with itself is black (the automap clears its square block so).
    for (int x = 0; x < 20; ++x) s.set(x, 1, 0xFF00FF00u | static_cast<QRgb>(x));
    // Thirteen pixels are one group of eight and five more, so the end of the row is covered too.
    // Column 13 lies just past the block and must keep its 0D.
    ASSERT_TRUE(BitBlt(s.dc, 0, 1, 13, 1, s.dc, 0, 1, SRCINVERT));
    for (int x = 0; x < 13; ++x) EXPECT_EQ(hex(s.at(x, 1)), hex(0xFF000000u)) << x;
    EXPECT_EQ(hex(s.at(13, 1)), hex(0xFF00FF0Du));
    // Shifted by one within a row wider than a group.
    ASSERT_TRUE(BitBlt(s.dc, 1, 0, 17, 1, s.dc, 0, 0, SRCCOPY));
    for (int x = 1; x <= 17; ++x) EXPECT_EQ(hex(s.at(x, 0)), hex(0xFF000000u | static_cast<QRgb>(x))) << x;
}

TEST(RasterOps, OrThenXorOfTheSameIconErasesItFromABlackCell) {
    // The automap draws icons with OR and takes them away with XOR.
    MemorySurface icon(3, 3, 0xFF000000);
    icon.set(1, 1, 0xFFFFFF00);
    MemorySurface map(3, 3, 0xFF000000);
    // This works because the cell is black. Where a bit is already set in both cell and icon, OR
    // leaves it set and XOR then clears it, so the old background would not come back.
    BitBlt(map.dc, 0, 0, 3, 3, icon.dc, 0, 0, SRCPAINT);
    EXPECT_EQ(hex(map.at(1, 1)), hex(0xFFFFFF00));
    BitBlt(map.dc, 0, 0, 3, 3, icon.dc, 0, 0, SRCINVERT);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(hex(map.at(x, y)), hex(0xFF000000));
}

}  // namespace
