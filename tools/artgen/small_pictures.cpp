// The automap icon strip, the chest and mood pictures of the encounter panel, and the background
// tiles (the first of which also carries the game's palette).
#include "art.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace artgen {
namespace {

// The enumerators serve as indexes into kFixedShared, which the px helper of makeAutomapStrip
// reads, so their order has to stay in step with that table. A new name put in the middle would
// shift the colour of all those after it.
enum Fixed {
    Black,
    White,
    Grey,
    LightGrey,
    DarkGrey,
    PaleGrey,
    Brown,
    Gold,
    Yellow,
    Blue,
    DarkBlue,
    Red,
    Orange,
    Purple,
    Green,
    Cyan,
    Sand,
    DarkRed
};

// ---- automap ------------------------------------------------------------------------------
// Icons are OR-ed onto the map, so everything but the symbol is black. Walls and doors straddle the
// cell's edge (column or row 7 of the icon); the other symbols keep inside the cell.
QImage makeAutomapStrip() {
    // The strip holds 31 icons of 15 pixels side by side, numbers 0 to 30, hence 465 columns.
    QImage img(465, 15, QImage::Format_RGB32);
    // A new QImage starts with undefined pixels and the helpers below write only the symbols, so
    // the black ground has to be laid first.
    img.fill(Qt::black);
    // Takes coordinates local to one icon and drops whatever falls outside its 15x15 cell, so a
    // shape can't spill into the neighbouring icon. Icon 12 at x 2 lands in strip column 182.
    auto px = [&](int icon, int x, int y, int c) {
        if (x >= 0 && x < 15 && y >= 0 && y < 15) img.setPixel(icon * 15 + x, y, kFixedShared[size_t(c)]);
    };
    auto line = [&](int icon, int x0, int y0, int x1, int y1, int c) {
        // Steps once per pixel along the longer axis, both ends included. When both ends coincide
        // n is 0, and the tests on n below avoid a division by zero. From (11, 5) to (12, 8) n is
        // 3, and the truncated division gives x 11, 11, 11, 12 for y 5 to 8.
        int n = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= n; ++i) px(icon, x0 + (n ? (x1 - x0) * i / n : 0), y0 + (n ? (y1 - y0) * i / n : 0), c);
    };
    auto rect = [&](int icon, int x0, int y0, int x1, int y1, int c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) px(icon, x, y, c);
    };
    // 0/1 walls, 2/3 doors, 4/5 secret doors: east side vertical, north side horizontal
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 15; ++i) {
            // Set anew for each i and flipped after each icon, so the even icon of a pair gets the
            // upright form and the odd one the level form of the same drawing.
            bool vertical = true;
            for (int icon : {2 * k, 2 * k + 1}) {
                // Turns a position along the wall and an offset across it into icon coordinates,
                // so each pattern below is written once for both directions.
                auto at = [&](int along, int across, int c) {
                    if (vertical) px(icon, 7 + across, along, c);
                    else px(icon, along, 7 + across, c);
                };
                if (k == 0) at(i, 0, White);
                if (k == 1) {
                    // The wall shows at positions 0 to 3 and 11 to 14, and the door fills 4 to 10
                    // between them.
                    if (i < 4 || i > 10) at(i, 0, White);
                    else {
                        at(i, -1, Brown);
                        at(i, 0, Gold);
                        at(i, 1, Brown);
                    }
                    // Runs after the leaf is drawn, because it replaces the brown already put at
                    // both ends of the leaf with gold.
                    if (i == 4 || i == 10) {
                        at(i, -1, Gold);
                        at(i, 1, Gold);
                    }
                }
                if (k == 2) {
                    if (i < 3 || i > 11) at(i, 0, White);
                    else if (i % 2 == 1) {
                        // Odd positions from 3 to 11 are three pixels wide and the even ones
                        // between them a single pixel, which gives a toothed line.
                        at(i, -1, Purple);
                        at(i, 0, Purple);
                        at(i, 1, Purple);
                    } else at(i, 0, Purple);
                }
                vertical = !vertical;
            }
        }
    // 6-9 facing marks: an arrowhead at the side the party will face
    for (int r = 0; r < 3; ++r) {
        // Each r adds a row two pixels wider and one step further from the tip: x 7 alone in row
        // 2, 6 to 8 in row 3, 5 to 9 in row 4. The other three marks are the same triangle turned.
        line(6, 7 - r, 2 + r, 7 + r, 2 + r, Cyan);
        line(7, 12 - r, 7 - r, 12 - r, 7 + r, Cyan);
        line(8, 7 - r, 12 - r, 7 + r, 12 - r, Cyan);
        line(9, 2 + r, 7 - r, 2 + r, 7 + r, Cyan);
    }
    // 10 extinguish: a snuffed candle
    rect(10, 6, 6, 8, 11, PaleGrey);
    px(10, 7, 4, Grey);
    px(10, 8, 3, Grey);
    px(10, 7, 2, DarkGrey);
    line(10, 4, 12, 10, 12, Grey);
    // 11 pit: a dark hole with a rim
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            // Distance from the centre pixel (7, 7). Straight along an axis, distances 0 to 3 are
            // the dark hole, 4 is the rim and 5 stays black.
            float d = std::hypot(x - 7.f, y - 7.f);
            if (d < 4.6f && d >= 3.4f) px(11, x, y, Brown);
            else if (d < 3.4f) px(11, x, y, DarkRed);
        }
    // 12/13 stairs up and down: steps rising to the right / falling
    for (int s = 0; s < 4; ++s) {
        int c12 = Green, c13 = Orange;
        // Each step is a three-pixel tread, and the line after it drops the riser to row 12. For
        // icon 12 the first tread is x 2 to 4 in row 11 and the last is x 11 to 13 in row 2; icon
        // 13 runs the other way, with its risers on the right end of the tread.
        rect(12, 2 + s * 3, 11 - s * 3, 4 + s * 3, 11 - s * 3, c12);
        line(12, 2 + s * 3, 11 - s * 3, 2 + s * 3, 12, c12);
        rect(13, 2 + s * 3, 2 + s * 3, 4 + s * 3, 2 + s * 3, c13);
        line(13, 4 + s * 3, 2 + s * 3, 4 + s * 3, 12, c13);
    }
    // 14 teleporter: a ring of light
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) {
            // The sum of the two offsets rather than the true distance, so the rings come out as
            // diamonds. Icons 23 and 24 use the same measure.
            int d = std::abs(x - 7) + std::abs(y - 7);
            if (d == 5) px(14, x, y, Purple);
            if (d == 2) px(14, x, y, White);
        }
    px(14, 7, 7, Purple);
    // 15 water, 25 lava: waves along the bottom
    for (int x = 1; x < 14; ++x) {
        // The row swings around 10 with a period of four columns: 9 at x 1, 10 at x 2, 11 at x 3,
        // 10 at x 4. The second wave is the same line three rows higher.
        int y = 10 + ((x % 4 == 1) ? -1 : (x % 4 == 3) ? 1 : 0);
        px(15, x, y, Blue);
        px(15, x, y - 3, Blue);
        px(25, x, y, Orange);
        px(25, x, y - 3, Red);
    }
    // 16 quicksand: sand grains
    for (int y = 2; y < 13; y += 3)
        for (int x = 2 + (y / 3) % 2; x < 13; x += 3) px(16, x, y, Sand);
    // 17 rotator: a circling arrow
    for (int a = 30; a < 330; a += 8) {
        float r = a * 3.14159f / 180;
        // The sine is subtracted because y grows downwards, so the arc runs anticlockwise on the
        // screen. It starts at 30 degrees, which rounds to (11, 5), the point where the two
        // strokes of the arrowhead meet; the gap up to 360 degrees keeps it open on the right.
        px(17, int(std::lround(7 + 4.5f * std::cos(r))), int(std::lround(7 - 4.5f * std::sin(r))), Cyan);
    }
    line(17, 11, 5, 12, 8, Cyan);
    line(17, 11, 5, 9, 6, Cyan);
    // 18 anti-magic: a struck-out circle
    for (int a = 0; a < 360; a += 10) {
        float r = a * 3.14159f / 180;
        px(18, int(std::lround(7 + 5 * std::cos(r))), int(std::lround(7 + 5 * std::sin(r))), Red);
    }
    line(18, 4, 4, 10, 10, Red);
    // 19 rock: hatched
    for (int y = 1; y < 14; ++y)
        for (int x = 1; x < 14; ++x)
            if ((x + y) % 3 == 0) px(19, x, y, Grey);
    // 20 fog: scattered pale dots
    for (int y = 2; y < 13; y += 2)
        for (int x = 2 + (y / 2) % 2 * 2; x < 13; x += 4) px(20, x, y, LightGrey);
    // 21 chute: an arrow down into a slot
    line(21, 7, 2, 7, 10, Orange);
    line(21, 4, 7, 7, 10, Orange);
    line(21, 10, 7, 7, 10, Orange);
    line(21, 3, 12, 11, 12, Orange);
    // 22 stud: a small gold boss
    rect(22, 6, 6, 8, 8, Gold);
    px(22, 6, 6, Yellow);
    // 23 random teleporter: a question mark in a ring
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            if (std::abs(x - 7) + std::abs(y - 7) == 6) px(23, x, y, Purple);
    line(23, 6, 4, 8, 4, White);
    px(23, 9, 5, White);
    px(23, 8, 6, White);
    px(23, 7, 7, White);
    px(23, 7, 8, White);
    // Row 9 is left black to part the dot from the stem.
    px(23, 7, 10, White);
    // 24 anti-teleport: a ring crossed by a bar
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x)
            if (std::abs(x - 7) + std::abs(y - 7) == 5) px(24, x, y, Purple);
    // The ring crosses row 7 at x 2 and 12, so the bar just fills the space between.
    line(24, 3, 7, 11, 7, Red);
    // 26 annotation: a note pinned in the corner
    rect(26, 2, 2, 5, 5, Yellow);
    px(26, 5, 5, Gold);
    line(26, 3, 3, 4, 3, Brown);
    // 27-30 party marker for facing north, east, south, west: an 11x11 arrow at (2, 2)
    for (int f = 0; f < 4; ++f) {
        int icon = 27 + f;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                // arrow pointing up in local coordinates, then turned
                int lx = x, ly = y;
                // Maps each target pixel back to the upright arrow, which leaves no holes. For
                // east the tip, local (5, 0), is found at x 10, y 5, the right end of the icon.
                if (f == 1) {
                    lx = y;
                    ly = 10 - x;
                }
                if (f == 2) {
                    lx = 10 - x;
                    ly = 10 - y;
                }
                if (f == 3) {
                    lx = 10 - y;
                    ly = x;
                }
                // The head widens by one pixel on each side per row, from 1 pixel in row 0 to 11
                // in row 5. The shaft is three wide in rows 6 to 10.
                bool head = ly <= 5 && std::abs(lx - 5) <= ly;
                bool shaft = ly > 5 && std::abs(lx - 5) <= 1;
                // Picks the outline: the slopes of the head, its whole base row, the sides of the
                // shaft and its foot. What is left inside stays yellow.
                bool edge = (ly <= 5 && std::abs(lx - 5) == ly) || (ly == 5 && std::abs(lx - 5) <= 5) ||
                            (ly > 5 && std::abs(lx - 5) == 1) || ly == 10;
                if (head || shaft) px(icon, 2 + x, 2 + y, edge ? Gold : Yellow);
            }
    }
    return img;
}

// ---- encounter panel ----------------------------------------------------------------------
// Drawn four times larger and scaled down, for smooth edges.
QImage finish(const QImage& big) {
    // The callers paint on 344x344, four times 86 each way, so the aspect ratio holds although it
    // is ignored. The conversion settles the pixel format whatever the scaler returns.
    return big.scaled(86, 86, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
}

// Covers the whole 344x344 canvas and so must be the first drawing on it, since the new image
// holds undefined pixels. Beyond the radius of 240, as in the two lower corners, the gradient goes
// on in the outer colour.
void backdrop(QPainter& p, QColor inner, QColor outer) {
    QRadialGradient g(172, 160, 240);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.fillRect(0, 0, 344, 344, g);
    // a stone floor line
    p.fillRect(0, 250, 344, 94, QColor(0, 0, 0, 70));
}

// Paints from back to front (shadow, body, lid, bands, lock, ornaments), so each part covers the
// edges of the one before. It expects the backdrop to be in place and leaves the painter's pen,
// brush and antialiasing changed.
void chestBody(QPainter& p, QColor wood, QColor band, bool curvedLid, bool ornate) {
    p.setRenderHint(QPainter::Antialiasing);
    // shadow
    p.setBrush(QColor(0, 0, 0, 110));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(40, 250, 264, 50));
    QLinearGradient front(0, 150, 0, 280);
    front.setColorAt(0, wood.lighter(115));
    front.setColorAt(1, wood.darker(160));
    QPen outline(QColor(20, 12, 6), 6);
    p.setPen(outline);
    p.setBrush(front);
    QRectF body(60, 150, 224, 120);
    p.drawRect(body);
    // planks
    p.setPen(QPen(wood.darker(180), 3));
    // Gives lines at y 180, 210 and 240, held 3 pixels inside the body at both ends to leave its
    // outline whole.
    for (int y = 180; y < 270; y += 30) p.drawLine(QPointF(63, y), QPointF(281, y));
    // lid
    QPainterPath lid;
    if (curvedLid) {
        // The control points lie 80 above the rim, but a cubic of this shape reaches only three
        // quarters of that, so the top of the lid is at y 90 and not 70.
        lid.moveTo(60, 150);
        lid.cubicTo(60, 70, 284, 70, 284, 150);
        lid.closeSubpath();
    } else {
        // The flat lid overhangs the body by 8 pixels on each side and overlaps its top edge by 2.
        lid.addRect(52, 118, 240, 34);
    }
    QLinearGradient lg(0, 80, 0, 150);
    lg.setColorAt(0, wood.lighter(135));
    lg.setColorAt(1, wood.darker(120));
    p.setPen(outline);
    p.setBrush(lg);
    p.drawPath(lid);
    // iron bands
    p.setPen(QPen(QColor(20, 20, 24), 4));
    QLinearGradient ig(0, 70, 0, 280);
    ig.setColorAt(0, band.lighter(150));
    ig.setColorAt(1, band.darker(150));
    p.setBrush(ig);
    // Both bands stand 24 pixels in from their side of the body, which spans x 60 to 284.
    for (float x : {84.f, 236.f}) {
        p.drawRect(QRectF(x, 150, 24, 120));
        if (curvedLid) {
            QPainterPath b;
            b.moveTo(x, 150);
            b.cubicTo(x, curvedLid ? 98 : 118, x + 24, 98, x + 24, 150);
            b.closeSubpath();
            p.drawPath(b);
        } else {
            p.drawRect(QRectF(x, 118, 24, 34));
        }
    }
    // lock plate
    p.setBrush(band.lighter(ornate ? 170 : 130));
    // Centred on x 172, the middle of the canvas, and laid across the seam at y 150 so that it
    // joins lid and body.
    p.drawRoundedRect(QRectF(150, 136, 44, 54), 6, 6);
    p.setBrush(QColor(15, 10, 8));
    p.drawEllipse(QRectF(166, 150, 12, 12));
    p.drawRect(QRectF(169, 158, 6, 16));
    if (ornate) {
        // studs and a skull boss
        p.setBrush(QColor(230, 200, 90));
        p.setPen(QPen(QColor(60, 40, 10), 2));
        // Eight studs, at x 70 to 266, on the lower edge of the body.
        for (int x = 70; x < 280; x += 28) p.drawEllipse(QRectF(x, 255, 10, 10));
        p.setBrush(QColor(225, 220, 200));
        p.drawEllipse(QRectF(152, 200, 40, 36));
        p.setBrush(QColor(20, 10, 10));
        p.drawEllipse(QRectF(160, 210, 10, 10));
        p.drawEllipse(QRectF(175, 210, 10, 10));
        p.drawRect(QRectF(168, 226, 8, 6));
    }
}

// Builds the crate from three polygons that share their corner points, so no gap shows between the
// faces. Light comes from above: the top is lighter than the front and the side darker.
QImage makeBox() {
    QImage big(344, 344, QImage::Format_RGB32);
    QPainter p(&big);
    backdrop(p, QColor(70, 64, 56), QColor(18, 16, 14));
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 0, 110));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(50, 250, 250, 46));
    // a crate in three-quarter view
    QColor wood(150, 110, 64);
    QPen outline(QColor(30, 18, 8), 5);
    p.setPen(outline);
    QPolygonF front({{70, 140}, {230, 140}, {230, 275}, {70, 275}});
    QPolygonF top({{70, 140}, {120, 95}, {280, 95}, {230, 140}});
    QPolygonF side({{230, 140}, {280, 95}, {280, 225}, {230, 275}});
    p.setBrush(wood);
    p.drawPolygon(front);
    p.setBrush(wood.lighter(125));
    p.drawPolygon(top);
    p.setBrush(wood.darker(150));
    p.drawPolygon(side);
    p.setPen(QPen(wood.darker(200), 3));
    for (int y = 173; y < 275; y += 34) p.drawLine(QPointF(72, y), QPointF(228, y));
    p.setPen(QPen(QColor(90, 60, 30), 12));
    p.drawLine(QPointF(80, 150), QPointF(220, 265));
    p.drawLine(QPointF(80, 265), QPointF(220, 150));
    // The front's outline is drawn again without a fill, to restore it where the boards and braces
    // ran over it.
    p.setPen(outline);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(front);
    p.setBrush(QColor(60, 60, 66));
    for (QPointF c : {QPointF(82, 152), QPointF(218, 152), QPointF(82, 263), QPointF(218, 263)}) p.drawEllipse(c, 6, 6);
    // The painter is closed before finish reads the image, so that no drawing is still open on it.
    // The other picture makers do the same.
    p.end();
    return finish(big);
}

QImage makeChest(bool ornate) {
    QImage big(344, 344, QImage::Format_RGB32);
    QPainter p(&big);
    if (ornate) backdrop(p, QColor(86, 30, 60), QColor(12, 4, 14));
    else backdrop(p, QColor(74, 66, 52), QColor(16, 14, 12));
    if (ornate) chestBody(p, QColor(46, 36, 44), QColor(190, 150, 60), true, true);
    else chestBody(p, QColor(132, 84, 44), QColor(110, 110, 118), true, false);
    p.end();
    return finish(big);
}

// Mood pictures: the creatures' temper at a glance.
QImage makeMood(int kind) {
    // Kind 0 is the calm picture and 1 the hostile one; every other value falls through to the
    // final adversary, for which makeSmallPictures passes 2.
    QImage big(344, 344, QImage::Format_RGB32);
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == 0) {  // calm: a dove-white open hand on green
        backdrop(p, QColor(60, 130, 70), QColor(8, 30, 14));
        p.setPen(QPen(QColor(20, 40, 20), 6));
        QLinearGradient g(0, 60, 0, 300);
        g.setColorAt(0, QColor(250, 246, 230));
        g.setColorAt(1, QColor(190, 180, 150));
        p.setBrush(g);
        QPainterPath hand;
        hand.addRoundedRect(QRectF(112, 160, 124, 130), 40, 40);
        // Fingers 28 wide at a pitch of 31 leave gaps of 3. The outer two sit 24 lower, and all
        // run down past y 160 into the palm so that the shapes overlap.
        for (int i = 0; i < 4; ++i)
            hand.addRoundedRect(QRectF(112 + i * 31, 70 + (i == 0 || i == 3 ? 24 : 0), 28, 120), 14, 14);
        QPainterPath thumb;
        thumb.addRoundedRect(QRectF(0, 0, 28, 96), 14, 14);
        QTransform t;
        // Qt applies the later call first: the thumb turns about its own top left corner and is
        // then moved to (92, 150). The negative angle swings its lower end to the right, into the
        // palm.
        t.translate(92, 150);
        t.rotate(-38);
        hand.addPath(t.map(thumb));
        // Needed before simplified(): under the default odd-even rule the areas where fingers,
        // thumb and palm overlap would count as outside. The merged path also lets the pen trace
        // just the silhouette.
        hand.setFillRule(Qt::WindingFill);
        p.drawPath(hand.simplified());
    } else if (kind == 1) {  // hostile: crossed blades on a burning red
        backdrop(p, QColor(200, 60, 20), QColor(40, 4, 2));
        for (int s = -1; s <= 1; s += 2) {
            // Saving and restoring keeps the second blade's shift and turn from adding to the
            // first's. The gradient is given in the blade's own coordinates, so it turns with it.
            p.save();
            p.translate(172, 180);
            p.rotate(45 * s);
            QLinearGradient bl(-14, 0, 14, 0);
            bl.setColorAt(0, QColor(150, 155, 170));
            bl.setColorAt(0.5, QColor(245, 245, 255));
            bl.setColorAt(1, QColor(110, 115, 130));
            p.setPen(QPen(QColor(20, 20, 30), 5));
            p.setBrush(bl);
            QPolygonF blade({{-14, 60}, {-14, -110}, {0, -140}, {14, -110}, {14, 60}});
            p.drawPolygon(blade);
            p.setBrush(QColor(200, 160, 60));
            p.drawRect(QRectF(-46, 60, 92, 16));
            p.setBrush(QColor(90, 50, 30));
            p.drawRect(QRectF(-10, 76, 20, 54));
            p.setBrush(QColor(200, 160, 60));
            p.drawEllipse(QPointF(0, 138), 14, 14);
            p.restore();
        }
    } else {  // the final adversary: a horned skull with burning eyes
        backdrop(p, QColor(90, 20, 110), QColor(6, 0, 10));
        p.setPen(QPen(QColor(16, 8, 12), 6));
        QLinearGradient hg(0, 0, 0, 344);
        hg.setColorAt(0, QColor(60, 40, 40));
        hg.setColorAt(1, QColor(20, 10, 10));
        p.setBrush(hg);
        for (int s = -1; s <= 1; s += 2) {
            QPainterPath horn;
            // s is -1 and then 1, which mirrors the horn about x 172. The horns come before the
            // skull because the skull has to cover their roots.
            horn.moveTo(172 + s * 60, 130);
            horn.cubicTo(172 + s * 150, 110, 172 + s * 150, 40, 172 + s * 110, 20);
            horn.cubicTo(172 + s * 120, 70, 172 + s * 100, 95, 172 + s * 40, 105);
            horn.closeSubpath();
            p.drawPath(horn);
        }
        QRadialGradient sk(172, 150, 120);
        sk.setColorAt(0, QColor(240, 232, 210));
        sk.setColorAt(1, QColor(150, 136, 110));
        p.setBrush(sk);
        QPainterPath skull;
        skull.addEllipse(QRectF(92, 70, 160, 150));
        skull.addRoundedRect(QRectF(122, 180, 100, 90), 20, 20);
        p.drawPath(skull.simplified());
        QRadialGradient eye(0, 0, 26);
        eye.setColorAt(0, QColor(255, 250, 160));
        eye.setColorAt(0.5, QColor(255, 120, 20));
        eye.setColorAt(1, QColor(80, 0, 0));
        for (int s = -1; s <= 1; s += 2) {
            p.save();
            // The eye gradient is centred on (0, 0), so the painter's origin is moved to each eye
            // instead of building two gradients.
            p.translate(172 + s * 36, 160);
            p.setBrush(eye);
            p.drawEllipse(QPointF(0, 0), 24, 20);
            p.restore();
        }
        p.setBrush(QColor(30, 10, 10));
        QPolygonF nose({{172, 188}, {160, 212}, {184, 212}});
        p.drawPolygon(nose);
        p.setPen(QPen(QColor(30, 10, 10), 5));
        for (int x = 138; x <= 206; x += 17) p.drawLine(QPointF(x, 236), QPointF(x, 266));
    }
    p.end();
    return finish(big);
}

// ---- background tiles ---------------------------------------------------------------------
// Seamless: every noise term repeats exactly once across the tile.
QImage makeSlateTile() {
    const int W = 100, H = 100;
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // four slabs, offset rows
            int row = y / 50;
            // The lower row is shifted by half a slab and wrapped at the tile's width, so a slab
            // cut by the right edge goes on at the left. In row 1, x 80 gives xs 5 and x 30 gives
            // 55, the next slab.
            int xs = (x + row * 25) % W;
            int col = xs / 50;
            int fx = xs % 50, fy = y % 50;
            int slab = row * 2 + col;
            // The coordinates span 5 units over the tile and the period arguments are 5 as well;
            // the two have to change together or a seam appears at the tile's edge.
            float n = periodicFbm(x / float(W) * 5, y / float(H) * 5, 5, 5, 11 + 0, 5);
            // Distance of the noise from its middle value. It is small only along the contour
            // where the noise crosses 0.5, so the test against 0.02 below picks thin lines.
            float vein = std::fabs(periodicFbm(x / float(W) * 3, y / float(H) * 3, 3, 3, 13, 4) - 0.5f);
            Rgb base = mix(hex(0x2c3440), hex(0x3a4250), rand01(slab, 0, 17));
            Rgb col_ = base * (0.8f + 0.4f * n);
            if (vein < 0.02f) col_ = col_ * 1.25f;
            // Distance in pixels to the nearest edge of the slab. Neighbouring slabs each have a 0
            // there, which makes the dark joint two pixels wide; the next pixel in is lit at the
            // left and top and shaded at the right and bottom.
            int d = std::min(std::min(fx, 49 - fx), std::min(fy, 49 - fy));
            if (d == 0) col_ = hex(0x151a20);
            else if (d == 1) col_ = col_ * ((fx == 1 || fy == 1) ? 1.3f : 0.7f);
            c.at(x, y) = col_;
        }
    return c.toImage();
}

QImage makeParchmentTile() {
    const int W = 102, H = 93;
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = periodicFbm(x / float(W) * 4, y / float(H) * 4, 4, 4, 21, 5);
            // 24 units across but 3 down, so the noise is stretched into fine upright streaks.
            float fibre = periodicFbm(x / float(W) * 24, y / float(H) * 3, 24, 3, 23, 3);
            Rgb col = mix(hex(0xd9c9a0), hex(0xeee2c2), n);
            col = col * (0.95f + 0.08f * fibre);
            // Stains the low spots of the noise. The share starts from nothing at 0.3, so the
            // stain has no hard rim: n 0.1 mixes in 0.3 of the darker colour.
            if (n < 0.3f) col = mix(col, hex(0xc4ae80), (0.3f - n) * 1.5f);
            c.at(x, y) = col;
        }
    return c.toImage();
}

QImage makeMarbleTile() {
    const int W = 102, H = 93;
    Canvas c(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float n = periodicFbm(x / float(W) * 3, y / float(H) * 3, 3, 3, 31, 5);
            // The added 5 only shifts where the noise is read; the span of 2 still matches the
            // period, so the tile stays seamless.
            float warp = periodicFbm(x / float(W) * 2 + 5, y / float(H) * 2, 2, 2, 35, 4);
            // Crossing the tile in either direction adds one full turn to the sine, and n and warp
            // repeat as well, so the bands meet at the edges. A multiplier that is not a whole
            // number of turns would break this. The result is brought to 0 to 1.
            float v = std::sin((x / float(W) + y / float(H)) * 6.28318f + n * 6 + warp * 10) * 0.5f + 0.5f;
            // Dark marble: the windows tiled with it write their headings in yellow.
            Rgb col = mix(hex(0x3e362c), hex(0x5a5042), n);
            col = mix(col, hex(0x7c705e), smooth(0.93f, 1.0f, v) * 0.45f);
            // Grain drawn per pixel has no link to its neighbours and so can't show a seam.
            col = col * (0.97f + 0.05f * rand01(x, y, 33));
            c.at(x, y) = col;
        }
    return c.toImage();
}

}  // namespace

// Fills the set by picture number and replaces an entry already there. The mood kinds don't follow
// the numbering: 1500 is kind 2, 1501 kind 0 and 1505 kind 1.
void makeSmallPictures(PictureSet& out) {
    // Undithered, since stray pixels in the black would show once the icon is OR-ed onto the map.
    out["108"] = {makeAutomapStrip(), PaletteGroup::Shared, Dither::None, 0.02};
    out["1500"] = {makeMood(2), PaletteGroup::Shared, Dither::Ordered, 0.5};
    out["1501"] = {makeMood(0), PaletteGroup::Shared, Dither::Ordered, 0.5};
    out["1502"] = {makeBox(), PaletteGroup::Shared, Dither::Ordered, 0.5};
    out["1503"] = {makeChest(false), PaletteGroup::Shared, Dither::Ordered, 0.5};
    out["1504"] = {makeChest(true), PaletteGroup::Shared, Dither::Ordered, 0.5};
    out["1505"] = {makeMood(1), PaletteGroup::Shared, Dither::Ordered, 0.5};
    out["2000"] = {makeSlateTile(), PaletteGroup::Shared, Dither::Ordered, 2.5};
    out["2001"] = {makeParchmentTile(), PaletteGroup::Shared, Dither::Ordered, 2.5};
    out["2002"] = {makeMarbleTile(), PaletteGroup::Shared, Dither::Ordered, 2.5};
}

}  // namespace artgen
