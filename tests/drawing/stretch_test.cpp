// StretchBlt: nearest-neighbour resampling in COLORONCOLOR mode.
#include <map>

#include "platform/vb/error.h"
#include "tests/drawing/drawing_support.h"

namespace {

using namespace win32;
using drawing_test::hex;
using drawing_test::MemorySurface;
using drawing_test::paint;

// One letter for each colour. Both paint and rowsOf use this table, so pictures can be written and
// compared as strings.
const std::map<char, QRgb> kKey = {{'R', 0xFFFF0000}, {'G', 0xFF00FF00}, {'B', 0xFF0000FF},
                                   {'W', 0xFFFFFFFF}, {'K', 0xFF000000}, {'Y', 0xFFFFFF00}};

// Turns the top left w x h pixels back into letters. A colour that is not in the table becomes
// '?', so a blended pixel cannot pass for one of the source's own.
std::vector<std::string> rowsOf(MemorySurface& s, int w, int h) {
    std::vector<std::string> rows;
    for (int y = 0; y < h; ++y) {
        std::string row;
        for (int x = 0; x < w; ++x) {
            char code = '?';
            for (const auto& [c, rgb] : kKey)
                if (rgb == s.at(x, y)) code = c;
            row += code;
        }
        rows.push_back(row);
    }
    return rows;
}

// The factor is 2 both ways, so source columns 0, 0, 1, 1, 2, 2 are read, and each source row is
// used twice.
TEST(StretchBlt, EnlargingDuplicatesEachPixel) {
    MemorySurface src(3, 2);
    paint(src.image(), {"RGB", "WKY"}, kKey);
    MemorySurface dst(6, 4);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 6, 4, src.dc, 0, 0, 3, 2, SRCCOPY));
    EXPECT_EQ(rowsOf(dst, 6, 4), (std::vector<std::string>{"RRGGBB", "RRGGBB", "WWKKYY", "WWKKYY"}));
}

// Each 2 x 2 group gives its top left pixel: source (0, 0) is R, (2, 0) is B, (0, 2) is B and (2,
// 2) is K.
TEST(StretchBlt, ReducingKeepsTheFirstPixelOfEachGroup) {
    MemorySurface src(4, 4);
    paint(src.image(), {"RGBW", "KYRG", "BWKY", "RGBW"}, kKey);
    MemorySurface dst(2, 2);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(rowsOf(dst, 2, 2), (std::vector<std::string>{"RB", "BK"}));
}

TEST(StretchBlt, UnevenFactorAndClippingAtTheEdges) {
    // 2 -> 3 columns: source columns 0, 0, 1; the block hangs one pixel off the right edge.
    MemorySurface src(2, 1);
    paint(src.image(), {"RG"}, kKey);
    MemorySurface dst(4, 1, 0xFFFFFFFF);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    // The three stretched columns are R, R, G, placed at 2, 3 and 4. The bitmap ends at column 3,
    // so G is lost.
    ASSERT_TRUE(StretchBlt(dst.dc, 2, 0, 3, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(rowsOf(dst, 4, 1), (std::vector<std::string>{"WWRR"}));
    // Now the first R falls off the left edge, and R, G land in columns 0 and 1. Which source
    // column is read depends on the full width of 3, not on the 2 columns that remain visible.
    ASSERT_TRUE(StretchBlt(dst.dc, -1, 0, 3, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(rowsOf(dst, 4, 1), (std::vector<std::string>{"RGRR"}));
}

TEST(StretchBlt, ModesAndShapesTheGameNeverUsesAreRefused) {
    MemorySurface src(4, 4, 0xFFFF0000);
    MemorySurface dst(8, 8, 0xFF000000);
    EXPECT_EQ(GetStretchBltMode(dst.dc), BLACKONWHITE) << "a fresh DC's mode";
    // Enlarging needs no choice of which pixels to drop: any mode duplicates.
    EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(hex(dst.at(7, 7)), hex(0xFFFF0000));
    try {
        // Going from 4 to 2 pixels drops some, and the DC is still in its first mode, whose way of
        // combining them is not provided. The message has to name that mode.
        StretchBlt(dst.dc, 0, 0, 2, 2, src.dc, 0, 0, 4, 4, SRCCOPY);
        ADD_FAILURE() << "reduced in BLACKONWHITE";
    } catch (const vb::Error& e) { EXPECT_NE(e.Description.find("BLACKONWHITE"), std::string::npos) << e.Description; }
    // The call returns the mode it replaces. HALFTONE can be set, but the stretch that follows
    // throws, although the same enlargement worked in BLACKONWHITE.
    EXPECT_EQ(SetStretchBltMode(dst.dc, HALFTONE), BLACKONWHITE);
    EXPECT_THROW(StretchBlt(dst.dc, 0, 0, 8, 8, src.dc, 0, 0, 4, 4, SRCCOPY), vb::Error);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    // A negative width asks for a mirrored picture.
    EXPECT_THROW(StretchBlt(dst.dc, 4, 0, -4, 4, src.dc, 0, 0, 4, 4, SRCCOPY), vb::Error) << "mirroring";
    // An unknown mode gives 0 and leaves the current one in place, as the next line confirms.
    EXPECT_EQ(SetStretchBltMode(dst.dc, 9), 0) << "no such mode";
    EXPECT_EQ(GetStretchBltMode(dst.dc), COLORONCOLOR);
}

TEST(StretchBlt, FromAHandleThatWasNeverCreatedDrawsNothing) {
    MemorySurface dst(4, 4, 0xFF00FF00);
    SetStretchBltMode(dst.dc, COLORONCOLOR);
    // The source handle is 0. This is reported the Windows way, with FALSE and a last error, and
    // not as a vb::Error like the unsupported modes.
    EXPECT_FALSE(StretchBlt(dst.dc, 0, 0, 4, 4, 0, 0, 0, 200, 200, SRCCOPY));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(hex(dst.at(0, 0)), hex(0xFF00FF00));
}

}  // namespace
