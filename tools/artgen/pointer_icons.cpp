// The four mouse pointers of the dungeon view, each at 32x32 and 16x16 with sixteen colours
// (index 0 is transparent).
#include "art.h"

#include <QPainter>
#include <QPainterPath>

namespace artgen {
namespace {

// Draws the pointers as smooth arrows on a large canvas, shrinks them and matches their pixels to
// this fixed palette. arrowPath gives the shape, drawIcon colours and reduces it, and
// makePointerIcons saves each kind in both sizes. The order of the entries matters: drawIcon
// writes their positions into the image and relies on the first being the transparent one.
const QList<QRgb> kIconColours = {
    qRgba(0, 0, 0, 0),   qRgb(0, 0, 0),      qRgb(64, 40, 8),     qRgb(128, 80, 16),
    qRgb(176, 120, 24),  qRgb(224, 168, 40), qRgb(248, 208, 72),  qRgb(255, 240, 160),
    qRgb(255, 255, 255), qRgb(96, 96, 96),   qRgb(160, 160, 160), qRgb(128, 0, 0),
    qRgb(200, 40, 24),   qRgb(32, 32, 32),   qRgb(200, 200, 200), qRgb(255, 255, 224),
};

// Arrow shapes in a 256-unit box: 0 turn left, 1 forward, 2 turn right, 3 step back.
QPainterPath arrowPath(int kind) {
    QPainterPath p;
    if (kind == 1 || kind == 3) {
        QPolygonF up({{128, 16}, {228, 124}, {168, 124}, {168, 240}, {88, 240}, {88, 124}, {28, 124}});
        if (kind == 3) {
            QTransform t;
            // Qt applies the last added step first: y is negated, then moved down by 256, so the
            // tip at 16 lands at 240. The right turn below is mirrored in x the same way.
            t.translate(0, 256);
            t.scale(1, -1);
            up = t.map(up);
        }
        p.addPolygon(up);
        p.closeSubpath();
        return p;
    }
    // a bent arrow: up from the bottom, curving over to point sideways
    QPainterPath a;
    a.moveTo(150, 244);
    a.lineTo(150, 140);
    a.cubicTo(150, 110, 130, 96, 100, 96);
    a.lineTo(100, 150);
    a.lineTo(14, 72);
    a.lineTo(100, -6 + 12);
    a.lineTo(100, 40);
    a.cubicTo(170, 40, 222, 80, 222, 150);
    a.lineTo(222, 244);
    a.closeSubpath();
    if (kind == 2) {
        QTransform t;
        t.translate(256, 0);
        t.scale(-1, 1);
        a = t.map(a);
    }
    return a;
}

QImage drawIcon(int kind, int size) {
    const int big = 256;
    QImage hi(big, big, QImage::Format_ARGB32);
    hi.fill(Qt::transparent);
    QPainter p(&hi);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, big, big);
    g.setColorAt(0, QColor(255, 240, 160));
    g.setColorAt(0.45, QColor(248, 208, 72));
    g.setColorAt(1, QColor(176, 120, 24));
    // The outline shrinks with the picture: 20 gives 2.5 pixels at size 32, and 30 gives nearly 2
    // at size 16, where 20 would leave only 1.25.
    p.setPen(QPen(Qt::black, size == 32 ? 20 : 30, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    QTransform shrink;
    // Scales about the centre, leaving a margin for the outline. The bent arrow's top corner at y
    // 6 moves to about 23; unshrunk, half of the wide pen would fall outside the canvas.
    shrink.translate(128, 128);
    shrink.scale(0.86, 0.86);
    shrink.translate(-128, -128);
    p.drawPath(shrink.map(arrowPath(kind)));
    p.end();
    QImage small = hi.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out(size, size, QImage::Format_Indexed8);
    out.setColorTable(kIconColours);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            QRgb c = small.pixel(x, y);
            // The palette has no half-transparent entry, so a pixel is either dropped or made
            // solid.
            if (qAlpha(c) < 110) {
                out.setPixel(x, y, 0);
                continue;
            }
            // undo the premultiplied edge before matching
            int a = qAlpha(c);
            // Alpha is at least 110 here, so the division is sound; red 100 at alpha 128 becomes
            // 199.
            int r = std::min(255, qRed(c) * 255 / a), gg = std::min(255, qGreen(c) * 255 / a),
                b = std::min(255, qBlue(c) * 255 / a);
            int best = 1;
            long bd = 1L << 40;
            // Starts at 1 so that a solid pixel can never match the transparent entry.
            for (int k = 1; k < kIconColours.size(); ++k) {
                long dr = r - qRed(kIconColours[k]), dg = gg - qGreen(kIconColours[k]), db = b - qBlue(kIconColours[k]);
                // Green differences weigh most and red least; on a tie the earlier entry stays.
                long d = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
                if (d < bd) {
                    bd = d;
                    best = k;
                }
            }
            out.setPixel(x, y, uint(best));
        }
    return out;
}

}  // namespace

void makePointerIcons(const std::string& dir) {
    for (int i = 0; i < 4; ++i)
        for (int size : {32, 16}) {
            // The kind follows the file number: i = 1 at size 16 is the forward arrow, saved as
            // 10002_16.png.
            int kind = i == 0 ? 0 : i == 1 ? 1 : i == 2 ? 2 : 3;
            drawIcon(kind, size)
                .save(QString::fromStdString(dir + "/" + std::to_string(10001 + i) + "_" + std::to_string(size) +
                                             ".png"));
        }
}

}  // namespace artgen
