// Device contexts over surfaces owned by the forms layer.
#include <gtest/gtest.h>

#include "platform/win32/gdi.h"

namespace {

using namespace win32;

// Builds a surface for the tests to own. A DC is taken on it only once it sits in the caller's
// variable, since the DC is tied to that object and surfaceOf returns its address.
Surface makeSurface(int w, int h, QRgb fill) {
    Surface s;
    s.image = QImage(w, h, QImage::Format_RGB32);
    s.image.fill(fill);
    return s;
}

TEST(SurfaceDC, SameSurfaceGivesSameHandleUntilLastRelease) {
    Surface s = makeSurface(4, 4, 0xFF000000);
    HDC a = surfaceDC(&s);
    HDC b = surfaceDC(&s);
    ASSERT_NE(a, 0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(surfaceOf(a), &s);
    // The mode is set through one handle and read back through the other further down: both are
    // the same DC with one state.
    EXPECT_EQ(SetStretchBltMode(a, COLORONCOLOR), BLACKONWHITE);
    releaseSurfaceDC(a);
    EXPECT_EQ(surfaceOf(b), &s) << "one release of two keeps the DC";
    EXPECT_EQ(GetStretchBltMode(b), COLORONCOLOR) << "the DC keeps its state like a window's own DC";
    // The second release matches the second surfaceDC call, and only then does the handle become
    // invalid.
    releaseSurfaceDC(b);
    EXPECT_EQ(surfaceOf(b), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST(SurfaceDC, DrawingNotifiesTheOwnerAndMemoryDCsReportTheirBitmap) {
    Surface window = makeSurface(8, 8, 0xFF000000);
    int changes = 0;
    // The callback stands for the window that owns the surface and must learn that its picture has
    // changed.
    window.changed = [&] { ++changes; };
    HDC dc = surfaceDC(&window);
    HDC mem = CreateCompatibleDC(dc);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ old = SelectObject(mem, bmp);
    ASSERT_NE(old, 0);
    Surface* bitmapSurface = surfaceOf(mem);
    ASSERT_NE(bitmapSurface, nullptr);
    // Writes straight into the image of the bitmap selected into the memory DC, which the BitBlt
    // below then reads.
    bitmapSurface->image.fill(0xFF123456);
    EXPECT_TRUE(BitBlt(dc, 3, 3, 2, 2, mem, 0, 0, SRCCOPY));
    // One call gives one notification, however many pixels it writes.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(window.image.pixel(3, 3), 0xFF123456u);
    // The block covers columns and rows 3 and 4, so (5, 5) is the first pixel diagonally beyond
    // it.
    EXPECT_EQ(window.image.pixel(5, 5), 0xFF000000u);
    // The old bitmap goes back in first, so that bmp is no longer selected when it is deleted.
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    releaseSurfaceDC(dc);
}

TEST(SurfaceDC, ASurfaceThatGoesAwayInvalidatesItsDC) {
    HDC dc = 0;
    {
        // The surface is destroyed at the end of this block without a release, and that alone must
        // make its handle invalid, so that later calls do not reach a dead object.
        Surface s = makeSurface(4, 4, 0xFF000000);
        dc = surfaceDC(&s);
        ASSERT_NE(surfaceOf(dc), nullptr);
    }
    EXPECT_EQ(surfaceOf(dc), nullptr);
    HDC mem = CreateCompatibleDC(0);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 4, 4, mem, 0, 0, SRCCOPY));
    DeleteDC(mem);
}

TEST(SurfaceDC, AnOwnedSnapshotLivesUntilReleased) {
    auto snapshot = std::make_shared<Surface>(makeSurface(3, 3, 0xFFFFFFFF));
    std::weak_ptr<Surface> watch = snapshot;
    // The only shared_ptr moves into the DC, which now keeps the surface alive. The weak pointer
    // observes this without adding an owner.
    HDC dc = surfaceDC(std::move(snapshot));
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(surfaceOf(dc)->image.pixel(1, 1), 0xFFFFFFFFu);
    releaseSurfaceDC(dc);
    EXPECT_TRUE(watch.expired());
}

}  // namespace
