// Device-independent bitmaps: reading a bitmap's rows and drawing them back, stretched.
#include <map>

#include "platform/vb/error.h"
#include "tests/drawing/drawing_support.h"

namespace {

using namespace win32;
using drawing_test::hex;
using drawing_test::MemorySurface;

// An uncompressed header whose 40 is the size of the header structure itself. A negative height
// asks for rows from the top down.
BITMAPINFO header(int width, int height, int bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bits);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A 3 x 2 picture with a different colour in every pixel.
void fill(MemorySurface& s) {
    // Rows are listed from the top and colours are 0xAARRGGBB, so the bottom row is red, green,
    // blue.
    const QRgb colors[2][3] = {{0xFF010203, 0xFF102030, 0xFFA0B0C0}, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) s.set(x, y, colors[y][x]);
}

TEST(Dib, RowsAreReadBottomUpInBlueGreenRedOrder) {
    MemorySurface s(3, 2);
    fill(s);
    BITMAPINFO info = header(3, 2, 32);
    // Three pixels of 4 bytes make a row of 12, and two rows make 24.
    std::vector<std::uint8_t> bits(dibImageBytes(info.bmiHeader));
    ASSERT_EQ(bits.size(), 24u);
    ASSERT_EQ(GetDIBits(s.dc, s.bitmap, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 24u);
    // DIB row 0 is the picture's bottom row.
    EXPECT_EQ(std::vector<std::uint8_t>(bits.begin(), bits.begin() + 4), (std::vector<std::uint8_t>{0, 0, 255, 0}));
    // Byte 12 starts the second DIB row, the picture's top one. 0xFF010203 comes out as 3, 2, 1,
    // and the fourth byte is 0, not the alpha.
    EXPECT_EQ(std::vector<std::uint8_t>(bits.begin() + 12, bits.begin() + 16), (std::vector<std::uint8_t>{3, 2, 1, 0}));
    // Byte 20 is the blue of the third pixel in the top row, 0xFFA0B0C0.
    EXPECT_EQ(bits[12 + 8], 0xC0);
}

TEST(Dib, TwentyFourBitRowsArePaddedToFourBytesAndTopDownIsHonoured) {
    MemorySurface s(3, 2);
    fill(s);
    BITMAPINFO info = header(3, -2, 24);
    // Three pixels of 3 bytes take 9, rounded up to the next multiple of 4.
    EXPECT_EQ(dibRowBytes(info.bmiHeader), 12u);
    // Filled with 0xEE so that a zero in the padding proves it was written.
    std::vector<std::uint8_t> bits(dibImageBytes(info.bmiHeader), 0xEE);
    ASSERT_EQ(GetDIBits(s.dc, s.bitmap, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    EXPECT_EQ(bits[0], 3) << "top-down: the top row first";
    EXPECT_EQ(bits[9], 0) << "padding is zeroed";
    // Byte 14 is the red of the bottom row's first pixel, as blue and green come before it.
    EXPECT_EQ(bits[12 + 2], 255);
}

TEST(Dib, RoundTripThroughADibAndAStretchOntoAnotherDC) {
    // The print capture's path: read a bitmap as a DIB, draw it twice as large elsewhere.
    MemorySurface s(3, 2);
    fill(s);
    BITMAPINFO info = header(3, 2, 32);
    std::vector<std::uint8_t> bits(dibImageBytes(info.bmiHeader));
    ASSERT_EQ(GetDIBits(s.dc, s.bitmap, 0, 2, bits, &info, DIB_RGB_COLORS), 2);
    // The picture lands on 6 x 4 pixels from (1, 1), which leaves a white border one pixel wide to
    // show any spill.
    MemorySurface target(8, 6, 0xFFFFFFFF);
    // The result counts the rows taken from the source, 2, not the 4 rows drawn.
    ASSERT_EQ(StretchDIBits(target.dc, 1, 1, 6, 4, 0, 0, 3, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY), 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
            // Each source pixel covers a 2 x 2 block, so halving the target position finds it: (5,
            // 3) comes from (2, 1). The picture must also stand upright although its rows are
            // stored from the bottom.
            EXPECT_EQ(hex(target.at(1 + x, 1 + y)), hex(s.at(x / 2, y / 2)));
        }
    EXPECT_EQ(hex(target.at(0, 0)), hex(0xFFFFFFFF));
    EXPECT_EQ(hex(target.at(7, 5)), hex(0xFFFFFFFF));
    // A source y counts from the bottom of a bottom-up DIB: (0, 0) 3 x 1 is the bottom row.
    MemorySurface row(3, 1);
    StretchDIBits(row.dc, 0, 0, 3, 1, 0, 0, 3, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    // The top row would have given 0xFF010203 here.
    EXPECT_EQ(hex(row.at(0, 0)), hex(0xFFFF0000));
}

TEST(Dib, HeaderOnlyQueriesAndShortBuffers) {
    MemorySurface s(5, 4);
    BITMAPINFO info{};
    // A bit count of 0 with no buffer asks only for the header: the call fills in the size and
    // format and copies no rows.
    info.bmiHeader.biBitCount = 0;
    EXPECT_NE(GetDIBits(s.dc, s.bitmap, 0, 4, {}, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 5);
    EXPECT_EQ(info.bmiHeader.biHeight, 4);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    // 5 x 4 pixels of 4 bytes each.
    EXPECT_EQ(info.bmiHeader.biSizeImage, 80u);

    // One byte short of the 80 just reported. The calls below go on using the header filled in by
    // the query.
    std::vector<std::uint8_t> small(79);
    EXPECT_EQ(GetDIBits(s.dc, s.bitmap, 0, 4, small, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(StretchDIBits(s.dc, 0, 0, 5, 4, 0, 0, 5, 4, small, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(GetDIBits(s.dc, s.bitmap, 0, 4, small, nullptr, DIB_RGB_COLORS), 0);
    // Large enough, so the size cannot be what makes the next two calls fail.
    std::vector<std::uint8_t> enough(80);
    EXPECT_EQ(GetDIBits(s.dc, 0, 0, 4, enough, &info, DIB_RGB_COLORS), 0) << "no bitmap";
    EXPECT_EQ(StretchDIBits(0, 0, 0, 5, 4, 0, 0, 5, 4, enough, &info, DIB_RGB_COLORS, SRCCOPY), 0) << "no DC";
}

TEST(Dib, FormatsTheGameNeverUsesAreRefusedByName) {
    MemorySurface s(2, 2);
    // More than the 16 bytes a 2 x 2 picture needs at 32 bits, so each refusal is about the format
    // and not the buffer.
    std::vector<std::uint8_t> bits(64);
    struct Case {
        const char* name;
        BITMAPINFO info;
        UINT usage;
        const char* expected;
    };
    BITMAPINFO eight = header(2, 2, 8);
    BITMAPINFO rle = header(2, 2, 32);
    rle.bmiHeader.biCompression = 1;
    BITMAPINFO plain = header(2, 2, 32);
    const Case cases[] = {{"8 bits", eight, DIB_RGB_COLORS, "8 bits per pixel"},
                          {"compressed", rle, DIB_RGB_COLORS, "compressed"},
                          {"palette indexes", plain, DIB_PAL_COLORS, "palette-index"}};
    // Each case is copied because GetDIBits takes a pointer to a header it may change, and the
    // table is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // An unsupported format throws where a bad argument returns 0. The error is caught by hand
        // so that its description can be checked as well.
        try {
            GetDIBits(s.dc, s.bitmap, 0, 2, bits, &c.info, c.usage);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) { EXPECT_NE(e.Description.find(c.expected), std::string::npos) << e.Description; }
        EXPECT_THROW(StretchDIBits(s.dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, &c.info, c.usage, SRCCOPY), vb::Error);
    }
}

}  // namespace
