// Text extents, metrics and output on surfaces and memory DCs, with the Liberation fonts.
#include <QFontInfo>

#include "tests/drawing/drawing_support.h"

namespace {

using namespace win32;
using drawing_test::hex;
using drawing_test::MemorySurface;

QFont font(const char* family, double points, bool bold = false) {
    QFont f{QString::fromLatin1(family)};
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The font is part of the surface and not selected into the DC. The white background lets a test
// find each pixel the text has touched.
Surface surfaceWith(const QFont& f, int w = 200, int h = 40) {
    Surface s;
    s.image = QImage(w, h, QImage::Format_RGB32);
    s.image.fill(0xFFFFFFFF);
    s.font = f;
    return s;
}

// Returns the width in pixels of the whole string in the DC's current font. The count passed on is
// in bytes, one for each Windows-1252 character.
int extent(HDC dc, const std::string& text) {
    SIZE size;
    EXPECT_TRUE(GetTextExtentPointA(dc, text, static_cast<int>(text.size()), &size));
    return size.cx;
}

TEST(Text, TheLiberationFontsAreInstalled) {
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
        SCOPED_TRACE(family);
        // QFontInfo tells which font was really matched, while QFont would just repeat the
        // requested name. With a substitute font, the sizes expected in the tests below could be
        // off.
        EXPECT_EQ(QFontInfo(font(family, 10)).family(), QString::fromLatin1(family));
    }
}

TEST(Text, PointSizesBecomeWholePixelCellsAtNinetySixDpi) {
    struct Case {
        double points;
        int pixels;
    };
    // Pixels are points * 96 / 72, rounded: 8 points make 10.67 and so 11, 8.25 make exactly 11,
    // and 9.75 make 13.
    for (Case c : {Case{8, 11}, Case{8.25, 11}, Case{9.75, 13}, Case{12, 16}, Case{24, 32}}) {
        SCOPED_TRACE(c.points);
        Surface s = surfaceWith(font("Liberation Sans", c.points));
        HDC dc = surfaceDC(&s);
        TEXTMETRICA tm;
        ASSERT_TRUE(GetTextMetricsA(dc, &tm));
        // The cell height includes the internal leading above the letters. Without it the em
        // height remains, which is what the point size sets.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.pixels) << "the em height";
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
        SIZE size;
        GetTextExtentPointA(dc, "Ag", 2, &size);
        // The height of a text is that of the font's cell, whatever letters it contains.
        EXPECT_EQ(size.cy, tm.tmHeight);
        releaseSurfaceDC(dc);
    }
}

TEST(Text, MaxCharWidthIsTheWidestPrintableCharacter) {
    for (QFont f : {font("Liberation Sans", 8.25, true), font("Liberation Serif", 9.75), font("Liberation Mono", 9)}) {
        SCOPED_TRACE(f.family().toStdString());
        Surface s = surfaceWith(f);
        HDC dc = surfaceDC(&s);
        int widest = 0;
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            // 7F is a control character, and the other five codes have no character in
            // Windows-1252, so they must not count towards the widest.
            if (byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D) continue;
            widest = std::max(widest, extent(dc, std::string(1, static_cast<char>(byte))));
        }
        TEXTMETRICA tm;
        GetTextMetricsA(dc, &tm);
        EXPECT_EQ(tm.tmMaxCharWidth, widest);
        EXPECT_GE(tm.tmMaxCharWidth, extent(dc, "W"));
        releaseSurfaceDC(dc);
    }
}

TEST(Text, AFixedPitchFontHasOneWidthForEveryCharacter) {
    Surface s = surfaceWith(font("Liberation Mono", 9.75));
    HDC dc = surfaceDC(&s);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    // The Windows flag is the reverse of its name: the low bit is set for a variable pitch and
    // clear for a fixed one.
    EXPECT_EQ(tm.tmPitchAndFamily & 1, 0) << "fixed pitch";
    EXPECT_EQ(tm.tmMaxCharWidth, extent(dc, "i"));
    EXPECT_EQ(extent(dc, "iiiii"), 5 * extent(dc, "W"));
    releaseSurfaceDC(dc);
}

TEST(Text, ExtentsAddUpAndFollowTheSelectedFont) {
    Surface s = surfaceWith(font("Liberation Sans", 8.25));
    HDC dc = surfaceDC(&s);
    const std::string line = "You detect a Pit ahead of you.";
    int whole = extent(dc, line);
    // The width of a line is the sum of its parts, so text can be measured and drawn piece by
    // piece without shifting.
    EXPECT_EQ(whole, extent(dc, line.substr(0, 10)) + extent(dc, line.substr(10))) << "no kerning across a break";
    SIZE part;
    GetTextExtentPoint32A(dc, line, 3, &part);
    EXPECT_EQ(part.cx, extent(dc, "You"));
    GetTextExtentPointA(dc, "abc", 99, &part);
    EXPECT_EQ(part.cx, extent(dc, "abc")) << "a count past the end stops at the end";
    EXPECT_GT(extent(dc, "\x80"), 0) << "the euro sign of Windows-1252";

    HFONT bold = createFontObject(font("Liberation Sans", 8.25, true));
    HGDIOBJ previous = SelectObject(dc, bold);
    EXPECT_GT(extent(dc, line), whole);
    // An object that is selected into a DC cannot be deleted. It has to be replaced first, and the
    // deletion at the end of the test comes after that.
    EXPECT_FALSE(DeleteObject(bold)) << "in use";
    // SelectObject returns the object it replaces, here the bold font. From now on the DC uses the
    // surface's own font again, which the change of s.font below depends on.
    EXPECT_EQ(SelectObject(dc, previous), bold);
    EXPECT_EQ(extent(dc, line), whole);
    s.font = font("Liberation Sans", 12);
    EXPECT_GT(extent(dc, line), whole) << "the surface's own font is read when drawing";
    DeleteObject(bold);
    releaseSurfaceDC(dc);
}

TEST(Text, TextOutDrawsCrispTextInsideItsExtent) {
    Surface s = surfaceWith(font("Liberation Sans", 9.75, true), 120, 30);
    HDC dc = surfaceDC(&s);
    int changes = 0;
    s.changed = [&] { ++changes; };
    const std::string text = "Keldar II";
    SIZE size;
    GetTextExtentPointA(dc, text, static_cast<int>(text.size()), &size);
    // Colours for GDI are 0x00BBGGRR, so 0x000080 is a dark red and appears in the image as
    // 0xFF800000. The call returns the colour it replaces.
    EXPECT_EQ(SetTextColor(dc, 0x000080), 0u) << "the surface's ForeColor";
    // A surface's DC starts out transparent. OPAQUE makes the text fill its cell with the
    // background colour, which the pixel check below relies on.
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    SetBkColor(dc, 0x00FFFF);  // yellow, 0x00BBGGRR
    ASSERT_TRUE(TextOutA(dc, 5, 4, text, static_cast<int>(text.size())));
    EXPECT_EQ(changes, 1);
    int ink = 0;
    for (int y = 0; y < s.image.height(); ++y) {
        for (int x = 0; x < s.image.width(); ++x) {
            QRgb p = s.image.pixel(x, y);
            // The cell starts at the point given to TextOutA and has exactly the measured extent,
            // so this also checks that measuring and drawing agree.
            bool inside = x >= 5 && x < 5 + size.cx && y >= 4 && y < 4 + size.cy;
            if (!inside) {
                ASSERT_EQ(hex(p), hex(0xFFFFFFFF)) << "outside the cell at " << x << "," << y;
                continue;
            }
            // Inside the cell a pixel is either pure background or pure text colour. Any smoothing
            // of the letters' edges would give a third colour.
            ASSERT_TRUE(p == 0xFFFFFF00u || p == 0xFF800000u)
                << "a blended pixel " << hex(p) << " at " << x << "," << y;
            if (p == 0xFF800000u) ++ink;
        }
    }
    // Without this the test would also pass for a cell that was filled but had no letters in it.
    EXPECT_GT(ink, 30);
    releaseSurfaceDC(dc);
}

TEST(Text, MemoryDCsWriteInTheSystemFont) {
    MemorySurface m(60, 20, 0xFFFFFFFF);
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(m.dc, &tm));
    // 700 is the Windows weight for bold.
    EXPECT_EQ(tm.tmWeight, 700);
    EXPECT_GT(tm.tmHeight, 10);
    EXPECT_TRUE(TextOutA(m.dc, 0, 0, "Hi", 2));
    EXPECT_EQ(hex(m.at(0, 0)), hex(0xFFFFFFFF)) << "opaque white background by default";
    // Counts the pure black pixels. Some must be there although no text colour was set.
    int ink = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) ink += m.at(x, y) == 0xFF000000u;
    EXPECT_GT(ink, 10) << "black text by default";
}

}  // namespace
