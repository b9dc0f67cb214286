// The item pictures, as items.manifest names them: tiles of crawl-tiles-data redrawn in the painted
// manner, painted icons of wesnoth-1.16-data lifted from their grounds, and a few drawn here; each
// is set on the same slate ground under the same light, so that a pack of items reads as one set.
#include "art.h"

#include <QPainter>
#include <QPainterPath>

#include <stdexcept>

namespace artgen {
namespace {

// Turns the item manifest into finished 50x50 pictures, filed in the PictureSet under the item
// number as text. readManifest checks the lines first; makeItemPictures then gets a sprite
// according to the source's prefix, passes it through redrawSprite and sets it with a shadow on a
// copy of one common ground. Tile sheets are kept after their first use. Errors are thrown with
// the manifest's path and line, and pictures filed before the error stay in the set.
QImage itemBackdrop() {
    Canvas c(50, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            float dx = (x - 22) / 34.f, dy = (y - 20) / 34.f;
            // Brightest at (22, 20), up and to the left. At the far corner k is still about 0.36,
            // so it needs no clamp.
            float k = 1.0f - 0.55f * std::sqrt(dx * dx + dy * dy);
            Rgb col = mix(hex(0x1c2430), hex(0x465468), k) * (0.96f + 0.06f * fbm(x / 4.f, y / 4.f, 801, 2));
            if (x == 0 || y == 0) col = hex(0x7888a0);
            // This test comes second, so the two corners shared by a light and a dark edge turn
            // dark.
            if (x == 49 || y == 49) col = hex(0x0c1016);
            c.at(x, y) = col;
        }
    return c.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A leather belt, coiled, with its iron buckle: drawn large, then treated as a painted icon.
QImage drawnBelt() {
    // The whole 240-pixel square, empty margin included, is later reduced to 42, so the 24-pixel
    // strap ends up about 4 pixels wide. Details much finer than the stitching would vanish.
    QImage img(240, 240, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient leather(0, 40, 0, 200);
    leather.setColorAt(0, QColor(0x9a, 0x62, 0x34));
    leather.setColorAt(0.5, QColor(0x6e, 0x40, 0x1e));
    leather.setColorAt(1, QColor(0x3c, 0x22, 0x10));
    // the coil: two loops of strap, the inner one seen through the outer
    for (int loop = 0; loop < 2; ++loop) {
        const QRectF r = loop == 0 ? QRectF(28, 52, 184, 132) : QRectF(58, 78, 124, 84);
        // A dark stroke of 30 under the leather's 24 leaves a rim of 3 pixels on both sides; the
        // order of the two matters.
        p.setPen(QPen(QColor(0x24, 0x14, 0x08), 30, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(r);
        p.setPen(QPen(QBrush(leather), 24, Qt::SolidLine, Qt::RoundCap));
        p.drawEllipse(r);
        // stitching along the strap
        QPen stitch(QColor(0xc8, 0xa0, 0x6a), 2.5, Qt::DashLine);
        p.setPen(stitch);
        // The stitches run 8 pixels either side of the strap's middle line, inside its half width
        // of 12.
        p.drawEllipse(r.adjusted(-8, -8, 8, 8));
        p.drawEllipse(r.adjusted(8, 8, -8, -8));
    }
    // the free end with its holes, hanging down to the right
    QPainterPath end;
    end.moveTo(176, 150);
    end.cubicTo(196, 176, 200, 196, 214, 222);
    // Flat caps cut the strap's end square, where the coil's round ones would make it bulge.
    p.setPen(QPen(QColor(0x24, 0x14, 0x08), 30, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(end);
    p.setPen(QPen(QBrush(leather), 24, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(end);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x10, 0x06));
    for (float t : {0.35f, 0.6f, 0.85f}) p.drawEllipse(end.pointAtPercent(t), 3.5, 3.5);
    // the buckle on the front of the outer loop
    QLinearGradient iron(80, 160, 140, 210);
    iron.setColorAt(0, QColor(0xe0, 0xd8, 0xc8));
    iron.setColorAt(0.5, QColor(0x90, 0x88, 0x7c));
    iron.setColorAt(1, QColor(0x40, 0x3c, 0x36));
    // Without this reset the brush of the holes would fill the buckle.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x18, 0x14, 0x10), 14));
    p.drawRoundedRect(QRectF(88, 158, 56, 44), 10, 10);
    p.setPen(QPen(QBrush(iron), 9));
    p.drawRoundedRect(QRectF(88, 158, 56, 44), 10, 10);
    p.setPen(QPen(QBrush(iron), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(116, 160), QPointF(116, 200));
    // The painter has to finish before the image is converted.
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

struct ItemEntry {
    int number = 0;
    std::string kind, source;  // source: "crawl:SHEET", "wesnoth:PATH" or "drawn:NAME"
    QRect rect;                // of a crawl tile
    // Kept so that errors found after reading can still point to the manifest.
    int line = 0;
};

std::vector<ItemEntry> readManifest(const std::string& path) {
    std::vector<ItemEntry> out;
    for (const auto& [lineNo, parts] : manifestLines(path)) {
        ItemEntry e;
        e.line = lineNo;
        // Fields are split at white space, so a description of several words gives more parts; the
        // surplus is ignored.
        bool ok = parts.size() >= 4;
        if (ok) {
            e.number = parts[0].toInt(&ok);
            e.kind = parts[1].toStdString();
            e.source = parts[2].toStdString();
        }
        if (ok && e.source.rfind("crawl:", 0) == 0) {
            // A crawl line needs eight parts, its description included. With fewer, the flags stay
            // false and the line is refused below.
            bool okR[4] = {false, false, false, false};
            if (parts.size() >= 8)
                e.rect = QRect(parts[3].toInt(&okR[0]), parts[4].toInt(&okR[1]), parts[5].toInt(&okR[2]),
                               parts[6].toInt(&okR[3]));
            ok = okR[0] && okR[1] && okR[2] && okR[3];
        } else if (ok) {
            // rfind with position 0 is a test for a prefix. A new drawing has to be admitted here
            // and also given its own branch in makeItemPictures, where whatever is not a crawl
            // tile or the belt is read as a wesnoth path.
            ok = e.source.rfind("wesnoth:", 0) == 0 || e.source == "drawn:belt";
        }
        if (!ok || e.number < 1000 || e.number > 1078)
            throw std::runtime_error(
                path + ":" + std::to_string(lineNo) +
                ": expected an item number 1000-1078, its kind, crawl:SHEET x y w h, wesnoth:PATH or "
                "drawn:belt, and what it shows");
        out.push_back(e);
    }
    return out;
}

}  // namespace

void makeItemPictures(PictureSet& out, const std::string& manifest, const std::string& tileDir,
                      const std::string& imageDir) {
    std::map<std::string, QImage> sheets;
    const QImage ground = itemBackdrop();
    for (const ItemEntry& e : readManifest(manifest)) {
        const std::string where = manifest + ":" + std::to_string(e.line) + ": ";
        QImage sprite;
        Redraw how;
        if (e.source.rfind("crawl:", 0) == 0) {
            const std::string sheet = e.source.substr(6);
            auto sh = sheets.find(sheet);
            if (sh == sheets.end()) {
                QImage img(QString::fromStdString(tileDir + "/" + sheet));
                if (img.isNull()) throw std::runtime_error(where + "cannot read tile sheet " + tileDir + "/" + sheet);
                sh = sheets.emplace(sheet, img.convertToFormat(QImage::Format_ARGB32)).first;
            }
            // QImage::copy fills what lies outside the sheet with transparency, so a wrong
            // rectangle would otherwise pass as a clipped tile.
            if (!sh->second.rect().contains(e.rect)) throw std::runtime_error(where + "rectangle outside " + sheet);
            // The tile comes back trimmed to the parts it keeps, so the size below is the figure's
            // own: 10 pixels grow to 24, and from 17 on the limit of 40 holds.
            sprite = cutTile(sh->second, e.rect);
            // small things (rings, darts) stay small, but not tiny
            how.longSide = std::min(40.f, 2.4f * float(std::max(sprite.width(), sprite.height())));
        } else {
            if (e.source == "drawn:belt") {
                sprite = drawnBelt();
            } else {
                const std::string file = imageDir + "/" + e.source.substr(8);
                QImage img(QString::fromStdString(file));
                if (img.isNull())
                    throw std::runtime_error(
                        where + "the picture " + file +
                        " is missing (Debian package wesnoth-1.16-data; scripts/setup installs it)");
                sprite = keyIcon(img);
            }
            // Painted icons skip the outline softening, doubling and region smoothing meant for
            // pixel art; they are scaled, shaded and toned only.
            how.pixelArt = false;
            how.shading = 0.35f;
            how.saturation = 0.9f;
            how.longSide = 42;
        }
        // cutTile returns a null image when no part of the tile is worth keeping.
        if (sprite.isNull()) throw std::runtime_error(where + "no picture in its source");
        const QImage fig = redrawSprite(sprite, how);
        QImage canvas = ground.copy();
        // Centred one row above the middle, to leave room for the shadow. A figure of 40x30 gets
        // left 5 and top 9, with its shadow around row 37.5.
        const float left = 25 - fig.width() / 2.f, top = 24 - fig.height() / 2.f;
        // Drawn before the figure, and a little to the right of it, away from the light.
        shadow(canvas, 26.5f, top + fig.height() - 1.5f, fig.width() * 0.42f, 3.5f, 0.55f);
        QPainter p(&canvas);
        // An odd width of 41 gives left 4.5; rounding to 5 keeps the figure on whole pixels.
        p.drawImage(QPointF(std::round(left), std::round(top)), fig);
        p.end();
        const std::string key = std::to_string(e.number);
        // Assignment would silently replace a picture; this also catches numbers that were in the
        // set before the call.
        if (out.count(key)) throw std::runtime_error(where + "picture " + key + " named twice");
        out[key] = {canvas, PaletteGroup::Shared, Dither::Diffusion, 0.05};
    }
}

}  // namespace artgen
