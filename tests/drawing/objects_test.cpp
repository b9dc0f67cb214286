// Memory DCs, bitmaps, palettes and pictures: selection, deletion and their lifetimes.
#include "platform/vb/error.h"
#include "platform/win32/screen_depth.h"
#include "tests/drawing/drawing_support.h"

namespace {

using namespace win32;
using drawing_test::hex;

// Every test must give back all it made: the number of live objects is taken before the body and
// compared after it. Helpers local to a test are already destroyed by then. A test that stops
// early at an ASSERT may therefore report a leak too.
class GdiObjects : public ::testing::Test {
protected:
    void SetUp() override { baseline = liveObjectCount(); }
    void TearDown() override { EXPECT_EQ(liveObjectCount(), baseline) << "objects leaked"; }
    int baseline = 0;
};

TEST_F(GdiObjects, SelectReturnsWhatItReplacesAndABitmapSitsInOneDCAtATime) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(a);
    HBITMAP one = CreateCompatibleBitmap(a, 5, 3);
    HBITMAP two = CreateCompatibleBitmap(a, 2, 2);
    // The first selection hands back the bitmap the DC was born with; it is kept so that it can be
    // put back before anything is deleted.
    HGDIOBJ stock = SelectObject(a, one);
    ASSERT_NE(stock, 0);
    EXPECT_EQ(SelectObject(b, one), 0) << "already in a";
    EXPECT_EQ(SelectObject(a, two), one);
    // b gives back the same handle a did, so both DCs began with one shared stock bitmap; the
    // limit of one DC at a time does not apply to it.
    EXPECT_EQ(SelectObject(b, one), stock) << "free again once a let go of it";
    BITMAP info;
    ASSERT_EQ(GetObjectA(one, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 3);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // Both bitmaps must be out of their DCs first, or the deletions below would be refused.
    SelectObject(a, stock);
    SelectObject(b, stock);
    EXPECT_TRUE(DeleteObject(one));
    EXPECT_TRUE(DeleteObject(two));
    EXPECT_TRUE(DeleteObject(stock)) << "stock objects are never freed";
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_TRUE(DeleteDC(b));
}

TEST_F(GdiObjects, DeletingASelectedBitmapIsRefusedAndLeavesItUsable) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 4, 4);
    HGDIOBJ stock = SelectObject(dc, bmp);
    // Cleared so that the code read afterwards can only come from the refused deletion.
    SetLastError(0);
    EXPECT_FALSE(DeleteObject(bmp));
    EXPECT_EQ(GetLastError(), ERROR_BUSY);
    ASSERT_NE(surfaceOf(dc), nullptr);
    EXPECT_EQ(surfaceOf(dc)->image.width(), 4) << "still drawn on";
    BITMAP info;
    EXPECT_NE(GetObjectA(bmp, sizeof info, &info), 0);
    // Getting bmp back shows that the refused deletion left it selected.
    EXPECT_EQ(SelectObject(dc, stock), bmp);
    EXPECT_TRUE(DeleteObject(bmp)) << "once selected out";
    EXPECT_EQ(SelectObject(dc, bmp), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    DeleteDC(dc);
}

TEST_F(GdiObjects, DeletingTheDCFirstLetsGoOfItsBitmap) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
    SelectObject(dc, bmp);
    EXPECT_TRUE(DeleteDC(dc));
    HDC other = CreateCompatibleDC(0);
    // A nonzero result means the bitmap is no longer tied to the deleted DC, which was never given
    // its old bitmap back.
    HGDIOBJ stock = SelectObject(other, bmp);
    EXPECT_NE(stock, 0) << "free for another DC";
    // The bitmap sits in a DC again, so it has to come out before it can be deleted.
    SelectObject(other, stock);
    EXPECT_TRUE(DeleteObject(bmp));
    DeleteDC(other);
}

TEST_F(GdiObjects, CallsOnDeletedOrMissingHandlesFailCleanly) {
    HDC dc = CreateCompatibleDC(0);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
    ASSERT_TRUE(DeleteDC(dc));
    // The calls return different types; widening them all to long long lets one table hold them
    // and one check expect 0.
    struct Probe {
        const char* call;
        std::function<long long()> run;
    };
    SIZE size;
    TEXTMETRICA tm;
    // A working DC for the last probe, so that only the missing object can make it fail. It is
    // made after dc was deleted, so the probes count on the dead handle not being given out again
    // at once.
    HDC live = CreateCompatibleDC(0);
    const Probe probes[] = {
        {"SelectObject", [&] { return SelectObject(dc, bmp); }},
        {"DeleteDC again", [&] { return DeleteDC(dc); }},
        {"BitBlt", [&] { return BitBlt(dc, 0, 0, 1, 1, dc, 0, 0, SRCCOPY); }},
        {"StretchBlt", [&] { return StretchBlt(dc, 0, 0, 2, 2, dc, 0, 0, 1, 1, SRCCOPY); }},
        {"SetStretchBltMode", [&] { return SetStretchBltMode(dc, COLORONCOLOR); }},
        {"SelectPalette", [&] { return SelectPalette(dc, 0, 0); }},
        {"GetDeviceCaps", [&] { return GetDeviceCaps(dc, BITSPIXEL); }},
        {"GetTextExtentPointA", [&] { return GetTextExtentPointA(dc, "x", 1, &size); }},
        {"GetTextMetricsA", [&] { return GetTextMetricsA(dc, &tm); }},
        {"TextOutA", [&] { return TextOutA(dc, 0, 0, "x", 1); }},
        {"CreateCompatibleDC", [&] { return CreateCompatibleDC(dc); }},
        {"CreateCompatibleBitmap", [&] { return CreateCompatibleBitmap(dc, 2, 2); }},
        // handles that were never created (0), as a release pass meets them
        {"SelectObject(0)", [&] { return SelectObject(0, bmp); }},
        {"DeleteObject(0)", [&] { return DeleteObject(0); }},
        {"DeleteDC(0)", [&] { return DeleteDC(0); }},
        {"SelectObject of 0", [&] { return SelectObject(live, 0); }},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.call);
        // Cleared for each probe, so an error left by the one before cannot satisfy the check.
        SetLastError(0);
        EXPECT_EQ(p.run(), 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(surfaceOf(dc), nullptr);
    // Stands outside the table because it reports failure with GDI_ERROR instead of 0.
    EXPECT_EQ(RealizePalette(dc), static_cast<UINT>(GDI_ERROR));
    DeleteObject(bmp);
    DeleteDC(live);
}

TEST_F(GdiObjects, SurfaceDCsTakeNoBitmapAndAreReleasedNotDeleted) {
    Surface window;
    window.image = QImage(4, 4, QImage::Format_RGB32);
    // This DC draws straight on the image of `window`, so a bitmap cannot be selected into it, and
    // DeleteDC refuses it and leaves it working. releaseSurfaceDC is what gives it back.
    HDC dc = surfaceDC(&window);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
    EXPECT_EQ(SelectObject(dc, bmp), 0);
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_EQ(surfaceOf(dc), &window);
    DeleteObject(bmp);
    releaseSurfaceDC(dc);
}

TEST_F(GdiObjects, StartUpSurfacesAreReleasedInThreePassesWithoutLeaks) {
    // Like the game's own surfaces: some made, one never made (0), released bitmaps first,
    // then the bitmaps, then the DCs.
    Surface holder;
    holder.image = QImage(10, 10, QImage::Format_RGB32);
    HDC holderDC = surfaceDC(&holder);
    struct Made {
        HDC dc = 0;
        HBITMAP bitmap = 0;
        HGDIOBJ previous = 0;
    };
    // The fourth entry keeps its zero handles. The three passes still run over it, and their calls
    // simply fail.
    std::vector<Made> surfaces(4);
    for (int i = 0; i < 3; ++i) {
        surfaces[i].bitmap = CreateCompatibleBitmap(holderDC, 20 + i, 20);
        surfaces[i].dc = CreateCompatibleDC(holderDC);
        surfaces[i].previous = SelectObject(surfaces[i].dc, surfaces[i].bitmap);
        BitBlt(surfaces[i].dc, 0, 0, 10, 10, holderDC, 0, 0, SRCCOPY);
    }
    // This pass has to come first: a bitmap still selected cannot be deleted and would be left
    // over. The results are ignored, so the object count taken at the end is what judges the
    // order.
    for (Made& m : surfaces) SelectObject(m.dc, m.previous);
    for (Made& m : surfaces) DeleteObject(m.bitmap);
    for (Made& m : surfaces) DeleteDC(m.dc);
    releaseSurfaceDC(holderDC);
}

TEST_F(GdiObjects, ADeferredDCIsFilledOnceByTheFirstCallThatReachesItAndNeverByItsDeletion) {
    int fills = 0;
    HBITMAP bitmap = 0;
    HGDIOBJ previous = 0;
    // Makes the bitmap for the DC it is handed and leaves both handles outside, since the test has
    // to free them. Its own SelectObject and BitBlt use the DC being filled and must not start a
    // second fill, or the count would pass 1.
    const auto fill = [&](HDC dc) {
        ++fills;
        bitmap = CreateCompatibleBitmap(0, 4, 3);
        previous = SelectObject(dc, bitmap);
        drawing_test::MemorySurface white(4, 3, 0xFFFFFFFFu);
        BitBlt(dc, 0, 0, 4, 3, white.dc, 0, 0, SRCCOPY);
    };
    drawing_test::MemorySurface target(4, 3);
    HDC used = createDeferredDC(fill);
    ASSERT_NE(used, 0);
    EXPECT_EQ(fills, 0) << "made at first use, not when created";
    // The deferred DC is only the source here, and that is enough to have it filled before the
    // copy is made.
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 4, 3, used, 0, 0, SRCCOPY));
    EXPECT_EQ(fills, 1);
    // The target starts out black, so white can only have come through the copy.
    EXPECT_EQ(hex(target.at(3, 2)), hex(0xFFFFFFFFu)) << "the copy saw the fill";
    ASSERT_NE(surfaceOf(used), nullptr);
    EXPECT_EQ(surfaceOf(used)->image.size(), QSize(4, 3));
    EXPECT_EQ(fills, 1) << "filled once";
    // The bitmap made during the fill belongs to the test: it is selected out and deleted before
    // the DC goes.
    SelectObject(used, previous);
    DeleteObject(bitmap);
    EXPECT_TRUE(DeleteDC(used));

    HDC unused = createDeferredDC(fill);
    EXPECT_TRUE(DeleteDC(unused));
    EXPECT_EQ(fills, 1) << "deleting a DC never used does not fill it";
    EXPECT_EQ(BitBlt(target.dc, 0, 0, 4, 3, unused, 0, 0, SRCCOPY), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(GdiObjects, PalettesAreKeptAsDataAndRealizingChangesNothing) {
    LOGPALETTE lp;
    lp.palNumEntries = 3;
    lp.palPalEntry[0] = {255, 0, 0, 0};
    lp.palPalEntry[1] = {0, 255, 0, 0};
    lp.palPalEntry[2] = {0, 0, 255, 0};
    HPALETTE pal = CreatePalette(&lp);
    ASSERT_NE(pal, 0);
    WORD count = 0;
    // For a palette GetObjectA writes the number of entries as a WORD, and the 2 it returns is the
    // size of that WORD in bytes.
    EXPECT_EQ(GetObjectA(pal, sizeof count, &count), 2);
    EXPECT_EQ(count, 3);
    PALETTEENTRY back[3];
    // Five entries are asked for from index 1, but only two are left of the three, so back[0] is
    // the green entry and back[1] the blue one.
    EXPECT_EQ(GetPaletteEntries(pal, 1, 5, back), 2u);
    EXPECT_EQ(back[0].peGreen, 255);
    EXPECT_EQ(back[1].peBlue, 255);

    drawing_test::MemorySurface s(2, 2, 0xFF336699);
    HPALETTE old = SelectPalette(s.dc, pal, 0);
    EXPECT_NE(old, 0);
    // No entry is remapped, and the pixel drawn earlier keeps its colour.
    EXPECT_EQ(RealizePalette(s.dc), 0u);
    EXPECT_EQ(hex(s.at(0, 0)), hex(0xFF336699));
    // A palette may sit in two DCs; it can be deleted once both have let it go.
    drawing_test::MemorySurface t(1, 1);
    SelectPalette(t.dc, pal, 1);
    // Refused while the palette is in both DCs, and again below while only t still holds it.
    EXPECT_FALSE(DeleteObject(pal));
    EXPECT_EQ(SelectPalette(s.dc, old, 0), pal);
    EXPECT_FALSE(DeleteObject(pal));
    // The palette that s began with goes into t as well, which takes pal out of its last DC.
    EXPECT_EQ(SelectPalette(t.dc, old, 0), pal);
    EXPECT_TRUE(DeleteObject(pal));
    EXPECT_EQ(GetPaletteEntries(pal, 0, 3, back), 0u) << "freed";
    EXPECT_EQ(SelectObject(s.dc, old), 0) << "palettes go through SelectPalette";
}

TEST_F(GdiObjects, AnIndexedPictureBecomesABitmapToCopyFrom) {
    QImage picture(3, 2, QImage::Format_Indexed8);
    // A pixel of this format is an index into the colour table: (1, 0) becomes red, (2, 1) green,
    // and the rest stay black.
    picture.setColorTable({qRgb(0, 0, 0), qRgb(200, 10, 10), qRgb(10, 200, 10)});
    picture.fill(0);
    picture.setPixel(1, 0, 1);
    picture.setPixel(2, 1, 2);
    HBITMAP bmp = createBitmapFromImage(picture);
    ASSERT_NE(bmp, 0);
    BITMAP info;
    GetObjectA(bmp, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    // The monster display's way: select into a spare DC, stretch, select the previous back.
    HDC work = CreateCompatibleDC(0);
    drawing_test::MemorySurface view(6, 4);
    // This mode repeats pixels without blending them, so the exact colours can be expected below.
    SetStretchBltMode(view.dc, COLORONCOLOR);
    HGDIOBJ previous = SelectObject(work, bmp);
    ASSERT_TRUE(StretchBlt(view.dc, 0, 0, 6, 4, work, 0, 0, 3, 2, SRCCOPY));
    SelectObject(work, previous);
    // At twice the size, source pixel (1, 0) covers (2, 0) to (3, 1); this line and the next check
    // its opposite corners. Source (2, 1) ends at (5, 3).
    EXPECT_EQ(hex(view.at(2, 0)), hex(qRgb(200, 10, 10)));
    EXPECT_EQ(hex(view.at(3, 1)), hex(qRgb(200, 10, 10)));
    EXPECT_EQ(hex(view.at(5, 3)), hex(qRgb(10, 200, 10)));
    EXPECT_EQ(hex(view.at(0, 0)), hex(qRgb(0, 0, 0)));
    EXPECT_EQ(imageOfBitmap(bmp).pixel(1, 0), qRgb(200, 10, 10));
    HPALETTE pal = createPaletteFromColors(picture.colorTable());
    PALETTEENTRY e[3];
    EXPECT_EQ(GetPaletteEntries(pal, 0, 3, e), 3u);
    EXPECT_EQ(e[2].peGreen, 200);
    DeleteObject(pal);
    DeleteObject(bmp);
    DeleteDC(work);
    // A null picture gives no handle, so there is nothing to delete.
    EXPECT_EQ(createBitmapFromImage(QImage()), 0);
}

TEST_F(GdiObjects, DeviceCapsFollowTheInjectedScreenDepth) {
    HDC dc = CreateCompatibleDC(0);
    setScreenBitsPerPixel(8);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 8);
    EXPECT_EQ(screenBitsPerPixel(), 8);
    // Zero takes the injected depth away again. The setting is not tied to this DC and would
    // otherwise carry over into later tests.
    setScreenBitsPerPixel(0);
    EXPECT_GE(GetDeviceCaps(dc, BITSPIXEL), 16);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    // An index that is not supported throws instead of returning a 0 that could pass for an
    // answer.
    EXPECT_THROW(GetDeviceCaps(dc, 24 /* NUMCOLORS */), vb::Error);
    DeleteDC(dc);
}

TEST_F(GdiObjects, BitmapSizesOutOfRangeAreRefused) {
    HDC dc = CreateCompatibleDC(0);
    EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // Zero is not refused as a negative size is: it gives a real bitmap, which has to be deleted
    // like any other.
    HBITMAP empty = CreateCompatibleBitmap(dc, 0, 0);
    BITMAP info;
    GetObjectA(empty, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 1) << "an empty size gives one pixel";
    DeleteObject(empty);
    DeleteDC(dc);
}

}  // namespace
