// Monster and item pictures made from the crawl-tiles-data atlases, as the committed manifest names
// them: each rectangle is trimmed, scaled and laid on a backdrop of our own.
#include "art.h"

#include <QFile>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>

#include <stdexcept>

namespace artgen {
namespace {

struct Item {
    int number;
    std::string sheet;
    QRect rect;
    std::string backdrop = "dungeon";  // monsters: the room they stand in
};

std::vector<Item> readManifest(const std::string& path) {
    std::vector<Item> items;
    for (const auto& [lineNo, parts] : manifestLines(path)) {
        bool ok[5] = {false, false, false, false, false};
        if (parts.size() >= 6) {
            Item it{parts[0].toInt(&ok[0]), parts[1].toStdString(),
                    QRect(parts[2].toInt(&ok[1]), parts[3].toInt(&ok[2]), parts[4].toInt(&ok[3]), parts[5].toInt(&ok[4]))};
            if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) {
                static const QStringList backdrops{"dungeon", "crypt", "water", "swamp", "fire"};
                if (parts.size() > 6 && backdrops.contains(parts[6])) it.backdrop = parts[6].toStdString();
                items.push_back(it);
                continue;
            }
        }
        throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": expected number, sheet, x, y, width, height");
    }
    return items;
}

// Cuts the rectangle and keeps the picture in it: pieces of neighbouring tiles that reach into the
// rectangle (small, at its border) are dropped, then the rest is trimmed to its opaque pixels.
}  // namespace

QImage cutTile(const QImage& sheet, const QRect& r) {
    QImage sub = sheet.copy(r).convertToFormat(QImage::Format_ARGB32);
    const int W = sub.width(), H = sub.height();
    std::vector<int> label(size_t(W) * H, -1);
    struct Part { int size = 0; bool border = false; };
    std::vector<Part> parts;
    auto solid = [&](int x, int y) { return qAlpha(sub.pixel(x, y)) > 24; };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            if (label[size_t(y) * W + x] >= 0 || !solid(x, y)) continue;
            int id = int(parts.size());
            parts.push_back({});
            std::vector<int> stack{y * W + x};
            label[size_t(y) * W + x] = id;
            while (!stack.empty()) {
                int p = stack.back();
                stack.pop_back();
                int px = p % W, py = p / W;
                parts[size_t(id)].size++;
                if (px == 0 || py == 0 || px == W - 1 || py == H - 1) parts[size_t(id)].border = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                        size_t q = size_t(ny) * W + nx;
                        if (label[q] < 0 && solid(nx, ny)) { label[q] = id; stack.push_back(int(q)); }
                    }
            }
        }
    int largest = 0;
    for (const Part& p : parts) largest = std::max(largest, p.size);
    int x0 = W, y0 = H, x1 = -1, y1 = -1;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int id = label[size_t(y) * W + x];
            bool keep = id >= 0 && parts[size_t(id)].size >= 3 &&
                        !(parts[size_t(id)].border && parts[size_t(id)].size * 2 < largest);
            if (!keep) {
                sub.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            x0 = std::min(x0, x); y0 = std::min(y0, y);
            x1 = std::max(x1, x); y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return sub.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

namespace {

// Doubles a sprite with the Scale2x rule: a pixel's quarters take a neighbour's colour where two
// neighbours agree, which rounds the stair steps of diagonal edges instead of enlarging them.
QImage scale2x(const QImage& src) {
    const int W = src.width(), H = src.height();
    QImage out(W * 2, H * 2, QImage::Format_ARGB32);
    auto at = [&](int x, int y) { return src.pixel(std::clamp(x, 0, W - 1), std::clamp(y, 0, H - 1)); };
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb p = at(x, y), a = at(x, y - 1), b = at(x + 1, y), c = at(x - 1, y), d = at(x, y + 1);
            QRgb q[4] = {p, p, p, p};
            if (c == a && c != d && a != b) q[0] = a;
            if (a == b && a != c && b != d) q[1] = b;
            if (d == c && d != b && c != a) q[2] = c;
            if (b == d && b != a && d != c) q[3] = d;
            out.setPixel(2 * x, 2 * y, q[0]);
            out.setPixel(2 * x + 1, 2 * y, q[1]);
            out.setPixel(2 * x, 2 * y + 1, q[2]);
            out.setPixel(2 * x + 1, 2 * y + 1, q[3]);
        }
    return out;
}

// Lays the sprite on the backdrop; sprite pixels are marked (alpha 254) so that they are matched to
// the palette without dithering, which would speckle the flat pixel-art colours.
void place(QImage& canvas, const QImage& sprite, int scale, int left, int top) {
    for (int y = 0; y < sprite.height() * scale; ++y)
        for (int x = 0; x < sprite.width() * scale; ++x) {
            int cx = left + x, cy = top + y;
            if (cx < 0 || cy < 0 || cx >= canvas.width() || cy >= canvas.height()) continue;
            QRgb s = sprite.pixel(x / scale, y / scale);
            int a = qAlpha(s);
            if (a == 0) continue;
            QRgb d = canvas.pixel(cx, cy);
            auto ch = [a](int sv, int dv) { return (sv * a + dv * (255 - a)) / 255; };
            canvas.setPixel(cx, cy, qRgba(ch(qRed(s), qRed(d)), ch(qGreen(s), qGreen(d)), ch(qBlue(s), qBlue(d)), 254));
        }
}

QImage itemBackdrop() {
    Canvas c(50, 50);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            float dx = (x - 22) / 34.f, dy = (y - 20) / 34.f;
            float k = 1.0f - 0.55f * std::sqrt(dx * dx + dy * dy);
            Rgb col = mix(hex(0x1c2430), hex(0x465468), k) * (0.96f + 0.06f * rand01(x, y, 801));
            if (x == 0 || y == 0) col = hex(0x7888a0);
            if (x == 49 || y == 49) col = hex(0x0c1016);
            c.at(x, y) = col;
        }
    return c.toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

void makeTilePictures(PictureSet& out, const std::string& manifest, const std::string& tileDir) {
    std::map<std::string, QImage> sheets;
    for (const Item& it : readManifest(manifest)) {
        auto sh = sheets.find(it.sheet);
        if (sh == sheets.end()) {
            QImage img(QString::fromStdString(tileDir + "/" + it.sheet));
            if (img.isNull()) throw std::runtime_error("cannot read tile sheet " + tileDir + "/" + it.sheet);
            sh = sheets.emplace(it.sheet, img.convertToFormat(QImage::Format_ARGB32)).first;
        }
        if (!sh->second.rect().contains(it.rect))
            throw std::runtime_error("picture " + std::to_string(it.number) + ": rectangle outside " + it.sheet);
        QImage sprite = cutTile(sh->second, it.rect);
        if (sprite.isNull()) throw std::runtime_error("picture " + std::to_string(it.number) + ": empty rectangle");
        int big = std::max(sprite.width(), sprite.height());
        QImage canvas;
        double weight;
        Dither dither = Dither::Ordered;
        if (it.number >= 500 && it.number <= 597) {
            // Drawn smoothly at the painted monsters' size: enlarged by Scale2x twice first, so the
            // edges stay crisp and round rather than blocky.
            canvas = monsterBackdrop(it.number, it.backdrop);
            const float s = 112.f / big;
            const int w = int(sprite.width() * s), h = int(sprite.height() * s);
            QImage smooth = scale2x(scale2x(sprite)).scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const int top = std::min(144 - h, 75 - h / 2 + 8);
            shadow(canvas, 75, top + h - 2, w * 0.42f, 7, 0.55f);
            QPainter p(&canvas);
            p.drawImage(75 - w / 2, top, smooth);
            p.end();
            if (it.backdrop == "water")  // the lower part under the ripples of its water
                for (int y = 128; y < 150; ++y)
                    for (int x = 0; x < 150; ++x)
                        canvas.setPixel(x, y, toQRgb(mix(fromQRgb(canvas.pixel(x, y)), hex(0x1e5464),
                                                         0.35f + 0.3f * clamp01((y - 128) / 10.f))));
            weight = 0.12;
            dither = Dither::Diffusion;
        } else if (it.number >= 1000 && it.number <= 1078) {
            canvas = itemBackdrop();
            int s = big <= 16 ? 2 : 1;
            int w = sprite.width() * s, h = sprite.height() * s;
            place(canvas, sprite, s, 25 - w / 2, 25 - h / 2);
            weight = 0.05;
        } else {
            throw std::runtime_error("picture " + std::to_string(it.number) + " is not a monster or an item");
        }
        if (out.count(std::to_string(it.number)))
            throw std::runtime_error("picture " + std::to_string(it.number) + " named twice");
        out[std::to_string(it.number)] = {canvas, PaletteGroup::Shared, dither, weight};
    }
}

}  // namespace artgen
