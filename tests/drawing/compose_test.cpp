// A view composed the way the dungeon draws it: two halves, a masked door sprite, a floor band,
// then one stretch onto the window's surface. Set KELDAR_DRAWING_SNAPSHOT to a file name to keep
// a PNG of the result.
#include <QPainter>
#include <QPainterPath>

#include <cstdlib>

#include "tests/drawing/drawing_support.h"

namespace {

using namespace win32;
using drawing_test::hex;
using drawing_test::MemorySurface;

constexpr QRgb kWallLeft = 0xFF3050A0;
constexpr QRgb kWallRight = 0xFF806040;
constexpr QRgb kDoor = 0xFFC08020;
constexpr QRgb kWater = 0xFF2080E0;

// The door: an arch 80 wide and 106 high; the sprite is black around it, the mask white around
// it and black on it.
QPainterPath arch() {
    QPainterPath p;
    p.moveTo(0, 106);
    p.lineTo(0, 40);
    p.arcTo(QRectF(0, 0, 80, 80), 180, -180);
    p.lineTo(80, 106);
    p.closeSubpath();
    return p;
}

TEST(ComposedView, MaskedSpriteOverHalvesThenOneStretch) {
    MemorySurface halves(200, 200);
    {
        QPainter p(&halves.image());
        p.fillRect(0, 0, 100, 200, QColor::fromRgb(kWallLeft));
        p.fillRect(100, 0, 100, 200, QColor::fromRgb(kWallRight));
        p.setPen(QColor(20, 20, 20));
        for (int y = 10; y < 200; y += 20) p.drawLine(100, y, 199, y);  // brick courses
    }
    MemorySurface sprite(80, 106, 0xFF000000);
    MemorySurface mask(80, 106, 0xFFFFFFFF);
    {
        QPainter p(&sprite.image());
        p.fillPath(arch(), QColor::fromRgb(kDoor));
        p.setPen(QColor(90, 50, 10));
        p.drawLine(40, 20, 40, 105);
        QPainter m(&mask.image());
        m.fillPath(arch(), Qt::black);
    }
    MemorySurface band(100, 36, kWater);

    MemorySurface view(210, 210);
    ASSERT_TRUE(BitBlt(view.dc, 0, 0, 100, 200, halves.dc, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(view.dc, 100, 0, 100, 200, halves.dc, 100, 0, SRCCOPY));
    ASSERT_TRUE(StretchBlt(view.dc, 60, 60, 80, 106, mask.dc, 0, 0, 80, 106, SRCAND));
    ASSERT_TRUE(StretchBlt(view.dc, 60, 60, 80, 106, sprite.dc, 0, 0, 80, 106, SRCPAINT));
    ASSERT_TRUE(BitBlt(view.dc, 0, 164, 100, 36, band.dc, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(view.dc, 100, 164, 100, 36, band.dc, 0, 0, SRCCOPY));

    EXPECT_EQ(hex(view.at(70, 150)), hex(kDoor)) << "on the door";
    EXPECT_EQ(hex(view.at(61, 61)), hex(kWallLeft)) << "the wall shows through beside the arch";
    EXPECT_EQ(hex(view.at(138, 61)), hex(kWallRight));
    EXPECT_EQ(hex(view.at(50, 180)), hex(kWater));
    EXPECT_EQ(hex(view.at(205, 205)), hex(0xFF000000)) << "the view uses 200 x 200 of its bitmap";

    Surface window;
    window.image = QImage(400, 400, QImage::Format_RGB32);
    window.image.fill(0xFF808080);
    HDC windowDC = surfaceDC(&window);
    SetStretchBltMode(windowDC, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(windowDC, 0, 0, 400, 400, view.dc, 0, 0, 200, 200, SRCCOPY));
    for (QPoint p : {QPoint(70, 150), QPoint(61, 61), QPoint(100, 99), QPoint(199, 199)}) {
        SCOPED_TRACE(std::to_string(p.x()) + "," + std::to_string(p.y()));
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(hex(window.image.pixel(2 * p.x() + dx, 2 * p.y() + dy)), hex(view.at(p.x(), p.y())));
    }
    if (const char* snapshot = std::getenv("KELDAR_DRAWING_SNAPSHOT"))
        window.image.save(QString::fromLocal8Bit(snapshot));
    releaseSurfaceDC(windowDC);
}

}  // namespace
