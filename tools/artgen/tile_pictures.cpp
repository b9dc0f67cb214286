// Portraits, monster and item pictures made from the crawl-tiles-data atlases, as the committed
// manifest names them: each rectangle is trimmed, scaled by a whole factor with nearest neighbour
// and laid on a backdrop of our own.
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
};

std::vector<Item> readManifest(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw std::runtime_error("cannot read " + path);
    std::vector<Item> items;
    int lineNo = 0;
    while (!f.atEnd()) {
        ++lineNo;
        QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        QStringList parts = line.split(QRegularExpression("\\s+"));
        bool ok[5] = {false, false, false, false, false};
        if (parts.size() >= 6) {
            Item it{parts[0].toInt(&ok[0]), parts[1].toStdString(),
                    QRect(parts[2].toInt(&ok[1]), parts[3].toInt(&ok[2]), parts[4].toInt(&ok[3]), parts[5].toInt(&ok[4]))};
            if (ok[0] && ok[1] && ok[2] && ok[3] && ok[4]) {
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

void shadow(QImage& canvas, float cx, float cy, float rx, float ry, float strength) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = dx * dx + dy * dy;
            if (d >= 1) continue;
            float k = 1 - strength * (1 - d);
            QRgb c = canvas.pixel(x, y);
            canvas.setPixel(x, y, qRgb(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k)));
        }
}

QImage monsterBackdrop(int n) {
    Canvas c(150, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
            float wall = fbm(x / 18.f, y / 18.f, 700 + n % 5, 4);
            float course = std::fmod(y + (int(x / 37 + (y / 25) % 2 * 0.5f) % 2) * 0.f, 25.f);
            Rgb w = mix(hex(0x262630), hex(0x3a3834), wall);
            if (course < 1.2f) w = w * 0.6f;
            float xs = std::fmod(x + (y / 25 % 2) * 18.f, 37.f);
            if (xs < 1.2f && y < 108) w = w * 0.6f;
            Rgb floor = mix(hex(0x2a241e), hex(0x4a4034), fbm(x / 10.f, y / 4.f, 710, 3));
            Rgb col = y < 108 ? w : floor;
            if (y >= 108 && y < 110) col = hex(0x1a1612);
            // torch light from the viewer
            float dx = (x - 75) / 95.f, dy = (y - 95) / 95.f;
            float light = 1.15f - 0.8f * std::sqrt(dx * dx + dy * dy);
            c.at(x, y) = col * std::max(0.25f, light);
        }
    return c.toImage().convertToFormat(QImage::Format_ARGB32);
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

QImage portraitBackdrop(int n) {
    // painted sky or hall behind the figure, a stone arch around it
    static const unsigned tones[][2] = {{0x6a4a7a, 0x1c1428}, {0x4a6a8a, 0x121c2a}, {0x8a6a3a, 0x2a1a0c},
                                        {0x4a7a5a, 0x102018}, {0x8a4a3a, 0x2a100c}, {0x5a5a7a, 0x16161e}};
    const auto& t = tones[n % 6];
    Canvas c(230, 230);
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 230; ++x) {
            float dx = (x - 115) / 150.f, dy = (y - 90) / 150.f;
            float k = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            float brush = fbm(x / 22.f, y / 9.f, 900 + n, 4);
            Rgb col = mix(hex(t[1]), hex(t[0]), clamp01(k * 1.2f + (brush - 0.5f) * 0.35f));
            // floor
            if (y > 196) col = mix(hex(0x2a2420), hex(0x4a4036), fbm(x / 12.f, y / 4.f, 910, 3)) * (0.7f + 0.4f * k);
            // arch: stone frame inside the picture edge, round at the top
            float ax = std::fabs(x - 114.5f), ay = y;
            float archR = 100;
            bool inside = (ay >= 104 && ax <= archR) || (std::hypot(ax, ay - 104) <= archR);
            bool inner = (ay >= 104 && ax <= archR - 9) || (std::hypot(ax, ay - 104) <= archR - 9);
            if (!inner) {
                float s = fbm(x / 7.f, y / 7.f, 920, 3);
                Rgb stone = mix(hex(0x4a443c), hex(0x8a8274), s);
                if (!inside) stone = stone * 0.75f;
                else stone = stone * 1.05f;
                col = stone;
            }
            if (inside && !inner && std::fabs(std::hypot(ax, ay - 104) - (archR - 9)) < 1.2f) col = hex(0x1c1814);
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
        if (it.number >= 1 && it.number <= 24) {
            canvas = portraitBackdrop(it.number);
            int s = std::clamp(196 / big, 1, 7);
            int w = sprite.width() * s, h = sprite.height() * s;
            shadow(canvas, 115, 214, w * 0.45f, 9, 0.6f);
            place(canvas, sprite, s, 115 - w / 2, 216 - h);
            weight = 0.25;
        } else if (it.number >= 500 && it.number <= 597) {
            canvas = monsterBackdrop(it.number);
            int s = std::clamp(130 / big, 1, 4);
            int w = sprite.width() * s, h = sprite.height() * s;
            int top = std::min(144 - h, 75 - h / 2 + 8);
            shadow(canvas, 75, top + h - 2, w * 0.42f, 7, 0.55f);
            place(canvas, sprite, s, 75 - w / 2, top);
            weight = 0.12;
        } else if (it.number >= 1000 && it.number <= 1078) {
            canvas = itemBackdrop();
            int s = big <= 16 ? 2 : 1;
            int w = sprite.width() * s, h = sprite.height() * s;
            place(canvas, sprite, s, 25 - w / 2, 25 - h / 2);
            weight = 0.05;
        } else {
            throw std::runtime_error("picture " + std::to_string(it.number) + " is not a portrait, monster or item");
        }
        if (out.count(std::to_string(it.number)))
            throw std::runtime_error("picture " + std::to_string(it.number) + " named twice");
        out[std::to_string(it.number)] = {canvas, PaletteGroup::Shared, Dither::Ordered, weight};
    }
}

}  // namespace artgen
