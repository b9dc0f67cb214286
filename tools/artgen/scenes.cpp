// The city building backgrounds, the welcome window's splash picture and the main menu's artwork:
// rooms ray cast from boxes with simple materials and lamps, then dressed with painted details and
// a few tile sprites (wares on shelves, creatures in cages).
#include "art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <thread>
#include <tuple>

namespace artgen {
// Laid out by hand: one room a block.
// clang-format off
namespace {

enum Mat {
    Plaster, WoodWall, Stone, FloorWood, Flagstone, CeilingBeams, Counter, Shelf, Iron, Window, Cloth, Marble,
    Rug, Straw, Drape, Gold, Ember, Sheet, DarkStone, Brass
};

struct V3 {
    float x = 0, y = 0, z = 0;
    V3 operator+(const V3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    V3 operator-(const V3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    V3 operator*(float k) const { return {x * k, y * k, z * k}; }
};
float dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float len(const V3& a) { return std::sqrt(dot(a, a)); }

struct Box {
    V3 lo, hi;
    Mat mat;
    Rgb tint{1, 1, 1};
};
struct Lamp {
    V3 pos;
    Rgb colour;
    float reach;
    bool shadows = true;
};

struct Room {
    float halfWidth = 3, height = 3, depth = 8, eye = 1.5f;   // eye above the floor
    Mat back = Plaster, sides = Plaster, floor = FloorWood, ceiling = CeilingBeams;
    Rgb wallTint{1, 1, 1};
    std::vector<Box> boxes;
    std::vector<Lamp> lamps;
    Rgb ambient{0.18f, 0.16f, 0.14f};
    float focal = 300;
    float horizon = 0.5f;   // of the height
    int seed = 1;
};

Rgb material(Mat m, const V3& p, const V3& n, int seed) {
    // texture coordinates on the face
    float u, v;
    if (std::fabs(n.z) > 0.5f) { u = p.x; v = p.y; }
    else if (std::fabs(n.x) > 0.5f) { u = p.z; v = p.y; }
    else { u = p.x; v = p.z; }
    switch (m) {
    case Plaster: {
        float f = fbm(u * 2, v * 2, seed + 1, 4);
        return mix(hex(0xb8a280), hex(0xd8c8a4), f) * (0.92f + 0.1f * fbm(u * 20, v * 20, seed + 2, 2));
    }
    case WoodWall: {
        float plank = u * 5 - std::floor(u * 5);
        int pi = int(std::floor(u * 5));
        float g = fbm(u * 40, v * 3, seed + pi, 4);
        Rgb c = mix(hex(0x6a4424), hex(0x8c5e34), g) * (0.85f + 0.3f * rand01(pi, 1, seed));
        if (plank < 0.05f) c = c * 0.45f;
        return c;
    }
    case Stone: case DarkStone: {
        float row = v * 3.2f;
        int ri = int(std::floor(row));
        float bu = u * 2.2f + (ri % 2) * 0.5f;
        int bi = int(std::floor(bu));
        float fu = bu - bi, fv = row - ri;
        Rgb c = mix(hex(0x6e675c), hex(0x8e8676), rand01(bi, ri, seed)) * (0.75f + 0.45f * fbm(u * 9, v * 9, seed + 3, 4));
        if (fu < 0.04f || fv < 0.06f) c = hex(0x3a342c);
        if (m == DarkStone) c = c * Rgb(0.62f, 0.64f, 0.7f);
        return c;
    }
    case FloorWood: {
        float b = u * 4 - std::floor(u * 4);
        int bi = int(std::floor(u * 4));
        float g = fbm(u * 6, v * 30, seed + bi + 7, 4);
        Rgb c = mix(hex(0x5a3a20), hex(0x7c5430), g) * (0.85f + 0.25f * rand01(bi, int(std::floor(v * 0.7f + bi * 0.37f)), seed));
        if (b < 0.04f) c = c * 0.45f;
        return c;
    }
    case Flagstone: {
        float a = u * 1.4f, b = v * 1.4f;
        int ai = int(std::floor(a)), bi = int(std::floor(b));
        Rgb c = mix(hex(0x5c564c), hex(0x7a7264), rand01(ai, bi, seed + 5)) * (0.8f + 0.35f * fbm(u * 7, v * 7, seed + 6, 4));
        if (a - ai < 0.03f || b - bi < 0.03f) c = hex(0x2e2a24);
        return c;
    }
    case CeilingBeams: {
        float f = v * 1.2f - std::floor(v * 1.2f);
        Rgb c = hex(0x4a3a2a) * (0.8f + 0.3f * fbm(u * 3, v * 3, seed + 8, 3));
        if (f < 0.22f) c = hex(0x3a2616) * (0.85f + 0.3f * fbm(u * 30, v, seed + 9, 3));
        return c;
    }
    case Counter: {
        float g = fbm(u * 3, v * 40, seed + 11, 4);
        Rgb c = mix(hex(0x4a2c16), hex(0x6e4424), g);
        float f = v * 6 - std::floor(v * 6);
        if (f < 0.06f && std::fabs(n.y) < 0.5f) c = c * 0.5f;
        return c;
    }
    case Shelf: return hex(0x6a4a2a) * (0.85f + 0.3f * fbm(u * 20, v * 4, seed + 12, 3));
    case Iron: return hex(0x3a3a40) * (0.8f + 0.4f * fbm(u * 10, v * 10, seed + 13, 2));
    case Window: {
        float mu = u * 3 - std::floor(u * 3), mv = v * 3 - std::floor(v * 3);
        if (mu < 0.08f || mv < 0.08f) return hex(0x2a1c10);
        return mix(hex(0xa8c8e8), hex(0xf0e8c8), clamp01(v * 0.5f));
    }
    case Cloth: return hex(0x8a1e1e) * (0.8f + 0.3f * fbm(u * 8, v * 2, seed + 14, 3));
    case Marble: {
        float f = fbm(u * 2, v * 2, seed + 15, 5);
        float vein = std::fabs(std::sin((u + v) * 4 + f * 10));
        Rgb c = mix(hex(0xc8c0b0), hex(0xe8e2d4), f);
        if (vein < 0.08f) c = c * 0.8f;
        return c;
    }
    case Rug: {
        float a = std::fabs(u - std::round(u)), b = std::fabs(v - std::round(v));
        Rgb c = hex(0x7a1c1c);
        if (std::fmod(std::fabs(u * 6), 1.f) < 0.15f || std::fmod(std::fabs(v * 6), 1.f) < 0.15f) c = hex(0xb08030);
        (void)a; (void)b;
        return c * (0.85f + 0.2f * fbm(u * 30, v * 30, seed + 16, 2));
    }
    case Straw: return mix(hex(0x7a6430), hex(0xb09450), fbm(u * 25, v * 8, seed + 17, 4));
    case Drape: {
        float fold = std::sin(u * 18 + fbm(u, v, seed, 2) * 3) * 0.5f + 0.5f;
        Rgb c = mix(hex(0x2a1040), hex(0x5a2a78), fold);
        if (rand01(int(u * 40), int(v * 40), seed + 18) > 0.992f) c = hex(0xe8d890);
        return c;
    }
    case Gold: return mix(hex(0xb08020), hex(0xf0d060), fbm(u * 30, v * 30, seed + 19, 2));
    case Ember: return hex(0xff8020);
    case Sheet: return mix(hex(0x8c887c), hex(0xb8b2a2), fbm(u * 6, v * 6, seed + 20, 3));
    case Brass: return mix(hex(0x8a6a28), hex(0xd0a850), fbm(u * 12, v * 12, seed + 21, 2));
    }
    return {};
}

bool hitBox(const Box& b, const V3& o, const V3& d, float& tmin, V3& normal) {
    float t0 = 1e-4f, t1 = 1e9f;
    V3 nrm;
    const float* lo = &b.lo.x;
    const float* hi = &b.hi.x;
    const float* oo = &o.x;
    const float* dd = &d.x;
    for (int a = 0; a < 3; ++a) {
        if (std::fabs(dd[a]) < 1e-8f) {
            if (oo[a] < lo[a] || oo[a] > hi[a]) return false;
            continue;
        }
        float inv = 1 / dd[a];
        float ta = (lo[a] - oo[a]) * inv, tb = (hi[a] - oo[a]) * inv;
        float sign = -1;
        if (ta > tb) { std::swap(ta, tb); sign = 1; }
        if (ta > t0) {
            t0 = ta;
            nrm = {};
            (&nrm.x)[a] = sign;
        }
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    tmin = t0;
    normal = nrm;
    return true;
}

bool emissive(Mat m) { return m == Window || m == Ember; }

struct Hit { float t; V3 p, n; Mat mat; Rgb tint; };

Hit castRoom(const Room& r, const V3& o, const V3& d) {
    Hit h{1e9f, {}, {}, Plaster, {1, 1, 1}};
    // room shell: the ray leaves the room box
    const float floorY = -r.eye, ceilY = r.height - r.eye;
    auto plane = [&](float t, V3 n, Mat m, Rgb tint) {
        if (t > 1e-4f && t < h.t) { h.t = t; h.n = n; h.mat = m; h.tint = tint; }
    };
    if (d.z > 0) plane((r.depth - o.z) / d.z, {0, 0, -1}, r.back, r.wallTint);
    if (d.x > 0) plane((r.halfWidth - o.x) / d.x, {-1, 0, 0}, r.sides, r.wallTint);
    if (d.x < 0) plane((-r.halfWidth - o.x) / d.x, {1, 0, 0}, r.sides, r.wallTint);
    if (d.y < 0) plane((floorY - o.y) / d.y, {0, 1, 0}, r.floor, {1, 1, 1});
    if (d.y > 0) plane((ceilY - o.y) / d.y, {0, -1, 0}, r.ceiling, {1, 1, 1});
    for (const Box& b : r.boxes) {
        float t;
        V3 n;
        if (hitBox(b, o, d, t, n) && t < h.t) { h.t = t; h.n = n; h.mat = b.mat; h.tint = b.tint; }
    }
    h.p = o + d * h.t;
    return h;
}

Rgb shade(const Room& r, const Hit& h) {
    Rgb albedo = material(h.mat, h.p, h.n, r.seed) * h.tint;
    if (emissive(h.mat)) return albedo;
    Rgb light = r.ambient;
    for (const Lamp& l : r.lamps) {
        V3 to = l.pos - h.p;
        float dist = len(to);
        V3 dir = to * (1 / dist);
        float lambert = dot(h.n, dir);
        if (lambert <= 0) continue;
        if (l.shadows) {
            bool blocked = false;
            for (const Box& b : r.boxes) {
                float t;
                V3 n;
                if (hitBox(b, h.p + h.n * 0.002f, dir, t, n) && t < dist - 0.05f) { blocked = true; break; }
            }
            if (blocked) continue;
        }
        float fall = 1 / (1 + (dist * dist) / (l.reach * l.reach));
        light = light + l.colour * (lambert * fall);
    }
    return albedo * light;
}

Canvas render(const Room& r, int W, int H) {
    Canvas c(W, H);
    const float cx = W / 2.f, cy = H * r.horizon;
    const int ss = 2;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            Rgb acc;
            for (int j = 0; j < ss; ++j)
                for (int i = 0; i < ss; ++i) {
                    float sx = x + (i + 0.5f) / ss, sy = y + (j + 0.5f) / ss;
                    V3 d{(sx - cx) / r.focal, (cy - sy) / r.focal, 1};
                    acc = acc + shade(r, castRoom(r, {0, 0, 0}, d));
                }
            c.at(x, y) = acc * (1.0f / (ss * ss));
        }
    return c;
}

// Screen position of a point of the room, for painted details.
QPointF project(const Room& r, int W, int H, V3 p) {
    return {W / 2.f + r.focal * p.x / p.z, H * r.horizon - r.focal * p.y / p.z};
}

// Puts back the pixels of the first render wherever the eye sees something other than what the
// painted detail sits on, so that details painted on a wall stay behind what stands before it.
template <class Keep>
void keepFront(QImage& img, const QImage& original, const Room& r, Keep behind) {
    const int W = img.width(), H = img.height();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            V3 d{(x + 0.5f - W / 2.f) / r.focal, (H * r.horizon - y - 0.5f) / r.focal, 1};
            Hit h = castRoom(r, {0, 0, 0}, d);
            if (!behind(h)) img.setPixel(x, y, original.pixel(x, y));
        }
}

// A building's keeper standing at (x, z) of the room, the top of the head at headY above the floor:
// the painted figure at its height in the room, in the room's light, and hidden wherever the room
// has something nearer to the eye (a counter, the grille, the bar). `plain` is the bare render.
void standKeeper(QImage& img, const QImage& plain, const Room& r, const Proprietor& k, float x, float z, float headY,
                 Rgb light, float fadeFrom = 0.78f, float fadeTo = 1.0f) {
    if (k.figure.isNull()) return;
    const int W = img.width(), H = img.height();
    const QRect b = opaqueBounds(k.figure);
    const float h = k.height * r.focal / z, w = b.width() * h / b.height();
    const QPointF head = project(r, W, H, {x, -r.eye + headY, z});
    QImage fig = k.figure.copy(b);
    // Painted portraits end in a straight cut: the lower part of the figure sinks into the room's
    // shadow and fades out, so no edge shows where a counter does not hide it.
    for (int y = 0; y < fig.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(fig.scanLine(y));
        const float t = float(y) / fig.height();
        const float fade = 1.0f - smooth(fadeFrom, fadeTo, t);
        for (int i = 0; i < fig.width(); ++i) {
            Rgb c = fromQRgb(line[i]) * light * (1.0f - 0.25f * t) * (0.55f + 0.45f * fade);
            line[i] = qRgba(toByte(c.r), toByte(c.g), toByte(c.b), int(qAlpha(line[i]) * fade));
        }
    }
    QImage before = img.copy();
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(head.x() - w / 2, head.y(), w, h), fig);
    }
    keepFront(img, plain, r, [&](const Hit& hit) { return hit.p.z >= z - 0.05f; });
    // what the keeper does not cover keeps the details painted before
    for (int y = 0; y < H; ++y)
        for (int i = 0; i < W; ++i)
            if (img.pixel(i, y) == plain.pixel(i, y)) img.setPixel(i, y, before.pixel(i, y));
}

// The keeper standing at depth z with the top of the head at `head` in the picture.
void standKeeperAt(QImage& img, const QImage& plain, const Room& r, const Proprietor& k, QPointF head, float z, Rgb light) {
    const float x = (float(head.x()) - img.width() / 2.f) * z / r.focal;
    const float headY = r.eye + (img.height() * r.horizon - float(head.y())) * z / r.focal;
    standKeeper(img, plain, r, k, x, z, headY, light);
}

// What of a building's window lies over its picture, in the window's twips (from the window's design
// in city/ and guilds/): the picture's own rectangle, the labels drawn straight on the picture, and
// the places left free, where the keeper and the room's features are set.
struct WindowLayout {
    QRectF picture;
    std::vector<QRectF> lightText;  // labels in white or yellow
    std::vector<QRectF> darkText;   // labels in black
};

QRectF onPicture(const WindowLayout& w, const QRectF& twips, QSize pic) {
    const double kx = pic.width() / w.picture.width(), ky = pic.height() / w.picture.height();
    return QRectF((twips.left() - w.picture.left()) * kx, (twips.top() - w.picture.top()) * ky, twips.width() * kx,
                  twips.height() * ky);
}

// A calm band behind each label drawn on the picture: the picture there is blurred and darkened
// (lightened behind dark text), fading out over a few pixels, so the text reads on any part of a room.
void backLabels(QImage& img, const WindowLayout& w) {
    const int W = img.width(), H = img.height();
    std::vector<float> dark(size_t(W) * H, 0.f), light(size_t(W) * H, 0.f);
    auto mark = [&](const std::vector<QRectF>& rects, std::vector<float>& m) {
        for (const QRectF& t : rects) {
            const QRectF r = onPicture(w, t, img.size()).adjusted(-2, -1, 2, 1);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const float dx = std::max({0.f, float(r.left()) - x, x - float(r.right())});
                    const float dy = std::max({0.f, float(r.top()) - y, y - float(r.bottom())});
                    const float k = 1.f - smooth(0.f, 5.f, std::hypot(dx, dy));
                    m[size_t(y) * W + x] = std::max(m[size_t(y) * W + x], k);
                }
        }
    };
    mark(w.lightText, dark);
    mark(w.darkText, light);
    const QImage src = img.copy();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float kd = dark[size_t(y) * W + x], kl = light[size_t(y) * W + x];
            if (kd <= 0 && kl <= 0) continue;
            Rgb avg;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    avg = avg + fromQRgb(src.pixel(std::clamp(x + dx, 0, W - 1), std::clamp(y + dy, 0, H - 1)));
            avg = avg * (1.f / 25.f);
            Rgb c = fromQRgb(src.pixel(x, y));
            if (kd > 0) c = mix(c, avg * 0.32f, 0.82f * kd);
            if (kl > 0) c = mix(c, mix(avg, Rgb(0.86f, 0.8f, 0.68f), 0.7f), 0.85f * kl);
            img.setPixel(x, y, toQRgb(c));
        }
}

void glow(QImage& img, QPointF c, float radius, QColor colour) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    QRadialGradient g(c, radius);
    QColor a = colour;
    a.setAlpha(150);
    g.setColorAt(0, a);
    a.setAlpha(0);
    g.setColorAt(1, a);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

void flame(QImage& img, QPointF c, float h) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath f;
    f.moveTo(c.x(), c.y() - h);
    f.cubicTo(c.x() + h * 0.45f, c.y() - h * 0.4f, c.x() + h * 0.3f, c.y(), c.x(), c.y());
    f.cubicTo(c.x() - h * 0.3f, c.y(), c.x() - h * 0.45f, c.y() - h * 0.4f, c.x(), c.y() - h);
    QLinearGradient g(c.x(), c.y() - h, c.x(), c.y());
    g.setColorAt(0, QColor(255, 240, 160));
    g.setColorAt(1, QColor(255, 120, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(f);
    p.end();
    glow(img, QPointF(c.x(), c.y() - h * 0.4f), h * 3.2f, QColor(255, 160, 60));
}

// A candle or torch: a stick of the given height and colour hanging from c, its flame on top.
void candle(QImage& img, QPointF c, qreal stick, QColor colour, float h) {
    QPainter p(&img);
    p.fillRect(QRectF(c.x() - 2, c.y(), 4, stick), colour);
    p.end();
    flame(img, c, h);
}

// Sprites from the atlases, drawn 1:1 or doubled, as wares and creatures.
struct Sprites {
    QImage main, player;
    QImage get(bool mainSheet, int x, int y, int w, int h) const {
        const QImage& s = mainSheet ? main : player;
        if (s.isNull()) return {};
        return cutTile(s, QRect(x, y, w, h));
    }
};

void sprite(QImage& img, const QImage& s, QPointF bottomCentre, float scale) {
    if (s.isNull()) return;
    QPainter p(&img);
    QImage big = s.scaled(int(s.width() * scale + 0.5f), int(s.height() * scale + 0.5f), Qt::IgnoreAspectRatio,
                          scale >= 1 ? Qt::FastTransformation : Qt::SmoothTransformation);
    p.drawImage(QPointF(bottomCentre.x() - big.width() / 2.0, bottomCentre.y() - big.height()), big);
}

// Brush-stroke feel: a light smear along a noise field, and a warm vignette.
void paintFinish(QImage& img, int seed, Rgb grade) {
    QImage src = img.copy();
    const int W = img.width(), H = img.height();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float a = fbm(x / 14.f, y / 14.f, seed, 3) * 6.28318f * 2;
            float dx = std::cos(a), dy = std::sin(a);
            Rgb acc;
            for (int k = -2; k <= 2; ++k) {
                int sx = std::clamp(int(x + dx * k), 0, W - 1), sy = std::clamp(int(y + dy * k), 0, H - 1);
                acc = acc + fromQRgb(src.pixel(sx, sy));
            }
            Rgb c = acc * 0.2f;
            float vx = (x - W / 2.f) / W, vy = (y - H / 2.f) / H;
            float vig = 1 - 0.9f * (vx * vx + vy * vy);
            c = c * grade * vig * (0.97f + 0.06f * rand01(x, y, seed + 1));
            img.setPixel(x, y, toQRgb(c));
        }
}

// ---- the buildings -------------------------------------------------------------------------
// The store window (city/windows/frmCityStore.cpp) covers its picture with two panels of controls; the
// keeper looks out from the gap between them, over the counter at the bottom.
const WindowLayout kStoreWindow{
    {0, 0, 7170, 4380},
    {{120, 60, 1200, 240}, {120, 330, 500, 240}, {120, 660, 500, 240}, {120, 1020, 1200, 240}, {120, 1290, 500, 240},
     {120, 1620, 500, 240}, {120, 1980, 2300, 240}, {120, 2250, 500, 240}, {120, 2610, 700, 240}, {120, 2955, 800, 240},
     {3480, 60, 900, 240}, {3480, 300, 500, 240}, {5760, 300, 1050, 240}, {3480, 2790, 500, 240}, {3480, 3135, 500, 240},
     {3480, 3510, 1450, 240}},
    {}};

QImage store(const Sprites& sp, const Proprietor& keeper) {
    const int W = 372, H = 222;
    Room r;
    // a low eye: the counter's edge near the bottom, the keeper's head just above it, the shelves behind
    r.halfWidth = 3.2f; r.height = 3.2f; r.depth = 5.2f; r.eye = 0.9f; r.focal = 200; r.horizon = 0.968f;
    r.back = WoodWall; r.sides = WoodWall; r.floor = FloorWood; r.seed = 900;
    r.ambient = {0.22f, 0.19f, 0.16f};
    const float fy = -r.eye;
    // counter across the room
    r.boxes.push_back({{-3.2f, fy, 2.9f}, {3.2f, fy + 1.05f, 3.4f}, Counter});
    r.boxes.push_back({{-3.2f, fy + 1.05f, 2.85f}, {3.2f, fy + 1.12f, 3.45f}, Shelf, {1.2f, 1.1f, 1}});
    // shelves on the back wall
    for (int i = 0; i < 3; ++i)
        r.boxes.push_back({{-2.8f, fy + 1.25f + i * 0.62f, 4.85f}, {2.8f, fy + 1.3f + i * 0.62f, 5.2f}, Shelf});
    r.lamps = {{{-0.9f, 1.6f, 3.6f}, hex(0xffd8a0) * 1.6f, 2.6f}, {{0.4f, 0.2f, 1.2f}, hex(0xffd0a0) * 0.7f, 3.0f, false}};
    QImage img = render(r, W, H).toImage();
    const QImage plain = img.copy();
    // wares on the shelves, in the room's dimmer light
    static const int wares[][4] = {{1, 893, 512, 32}, {1, 997, 512, 27}, {1, 131, 416, 29}, {1, 291, 416, 32},
                                   {1, 861, 512, 32}, {1, 469, 288, 27}, {1, 626, 288, 28}, {1, 0, 352, 26},
                                   {1, 565, 352, 23}, {1, 892, 352, 32}, {1, 29, 384, 32}, {1, 708, 288, 28},
                                   {1, 52, 352, 26}, {1, 441, 160, 32}, {1, 250, 160, 32}, {1, 738, 160, 32},
                                   {1, 399, 96, 32}, {1, 140, 224, 32}, {1, 186, 512, 32}, {1, 965, 512, 32},
                                   {1, 324, 352, 32}};
    int k = 0;
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 7; ++i, ++k) {
            float x = -2.4f + i * 0.8f + (row % 2) * 0.2f;
            QPointF base = project(r, W, H, {x, fy + 1.3f + row * 0.62f, 5.0f});
            sprite(img, sp.get(true, wares[k][1], wares[k][2], wares[k][3], 32), base, 0.5f);
        }
    standKeeperAt(img, plain, r, keeper, {157, 160}, 3.0f, {1.12f, 1.04f, 0.94f});
    // goods on the counter where the window leaves it free
    sprite(img, sp.get(true, 893, 512, 32, 32), {204, 206}, 0.8f);
    sprite(img, sp.get(true, 636, 128, 32, 32), {238, 207}, 0.8f);
    glow(img, {157, 150}, 34, QColor(255, 190, 110));
    paintFinish(img, 9000, {1.05f, 1.0f, 0.92f});
    backLabels(img, kStoreWindow);
    return img;
}

// The confinement store's window (city/windows/frmCityCStore.cpp): two panels of controls again; the keeper
// stands in the gap between them, the cages behind him show below the panels.
const WindowLayout kConfinementWindow{
    {0, 0, 6480, 4050},
    {{120, 60, 1500, 240}, {120, 330, 600, 240}, {120, 660, 500, 240}, {120, 1140, 2700, 240}, {120, 1410, 600, 240},
     {120, 1770, 600, 240}, {120, 2115, 800, 240}, {3180, 60, 1300, 240}, {3180, 300, 800, 240}, {5280, 300, 700, 240},
     {3180, 2790, 900, 240}, {3180, 3135, 500, 240}, {3180, 3480, 1450, 240}},
    {}};

QImage confinement(const Proprietor& keeper, const Proprietor (&beasts)[3]) {
    const int W = 433, H = 271;
    Room r;
    r.halfWidth = 3.6f; r.height = 3.4f; r.depth = 6.8f; r.eye = 1.05f; r.focal = 230; r.horizon = 0.864f;
    r.back = Stone; r.sides = Stone; r.floor = Straw; r.ceiling = DarkStone; r.seed = 901;
    const float fy = -r.eye;
    // three cages against the back wall: bars as thin boxes, a floor plinth
    std::vector<float> cages = {-2.6f, -0.4f, 2.2f};
    for (float cx : cages) {
        r.boxes.push_back({{cx - 0.8f, fy, 5.3f}, {cx + 0.8f, fy + 0.15f, 6.3f}, DarkStone});
        r.boxes.push_back({{cx - 0.8f, fy + 1.9f, 5.3f}, {cx + 0.8f, fy + 2.0f, 6.3f}, Iron});
        for (int b = 0; b <= 8; ++b) {
            float x = cx - 0.8f + b * 0.2f;
            r.boxes.push_back({{x - 0.025f, fy + 0.15f, 5.28f}, {x + 0.025f, fy + 1.9f, 5.33f}, Iron});
        }
    }
    // the keeper's counter in the middle
    r.boxes.push_back({{-0.95f, fy, 2.9f}, {0.35f, fy + 1.0f, 3.3f}, Counter});
    r.boxes.push_back({{-1.0f, fy + 1.0f, 2.85f}, {0.4f, fy + 1.07f, 3.35f}, Shelf});
    r.lamps = {{{-2.2f, 0.6f, 4.6f}, hex(0xffb870) * 1.6f, 2.8f}, {{1.8f, 0.6f, 4.6f}, hex(0xffb870) * 1.5f, 2.8f},
               {{0, 1.5f, 1.0f}, hex(0x8090a0) * 0.6f, 4.0f, false}};
    r.ambient = {0.12f, 0.11f, 0.11f};
    // creatures go in first so the bars stay in front: render twice, once without bars
    Room behind = r;
    behind.boxes.erase(std::remove_if(behind.boxes.begin(), behind.boxes.end(), [](const Box& b) { return b.mat == Iron; }),
                       behind.boxes.end());
    QImage img = render(behind, W, H).toImage();
    const QImage bare = img.copy();
    for (int i = 0; i < 3; ++i)  // standing on the cage's plinth
        standKeeper(img, bare, behind, beasts[i], cages[size_t(i)], 5.8f, 0.15f + beasts[i].height, {1.0f, 0.92f, 0.8f});
    QImage bars = render(r, W, H).toImage();
    // keep the bars and cage frames of the second render over the first
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float sx = x + 0.5f, sy = y + 0.5f;
            V3 d{(sx - W / 2.f) / r.focal, (H * r.horizon - sy) / r.focal, 1};
            Hit h = castRoom(r, {0, 0, 0}, d);
            if (h.mat == Iron) img.setPixel(x, y, bars.pixel(x, y));
        }
    for (float tx : {-2.2f, 1.8f}) candle(img, project(r, W, H, {tx, 0.6f, 5.2f}), 14, QColor(60, 40, 20), 10);
    standKeeperAt(img, bars, r, keeper, {184, 184}, 3.5f, {1.1f, 1.0f, 0.9f});
    paintFinish(img, 9010, {1.0f, 0.95f, 0.9f});
    backLabels(img, kConfinementWindow);
    return img;
}

// The guild window (guilds/windows/frmCityGuild.cpp) keeps its controls on the left two thirds; the guild
// master stands at his table on a dais by the right wall, in the strip it leaves free.
const WindowLayout kGuildWindow{
    {-15, -15, 5805, 3825},
    {{45, 0, 5100, 405}, {150, 540, 1200, 195}, {150, 1020, 1400, 210}, {200, 1240, 2460, 440}, {150, 1860, 3000, 600},
     {3360, 540, 900, 195}},
    {}};

QImage guild(const Sprites&, const Proprietor& keeper) {
    const int W = 387, H = 255;
    Room r;
    r.halfWidth = 3.4f; r.height = 4.2f; r.depth = 8.0f; r.eye = 1.6f; r.focal = 220; r.horizon = 0.33f;
    r.back = Stone; r.sides = Stone; r.floor = Flagstone; r.ceiling = CeilingBeams; r.seed = 902;
    const float fy = -r.eye;
    // the dais along the right wall with the master's table, pillars down the left, banners at the back
    r.boxes.push_back({{0.2f, fy, 2.6f}, {3.4f, fy + 0.3f, 6.0f}, Flagstone});
    r.boxes.push_back({{0.4f, fy + 0.3f, 2.75f}, {3.4f, fy + 1.1f, 3.0f}, Counter});
    r.boxes.push_back({{-1.0f, fy, 2.0f}, {1.0f, fy + 0.01f, 8.0f}, Rug});
    for (float z : {3.0f, 5.2f}) r.boxes.push_back({{-2.6f, fy, z}, {-2.3f, fy + 4.2f, z + 0.3f}, Stone});
    for (float x : {-2.2f, -0.45f, 1.3f}) r.boxes.push_back({{x, fy + 1.6f, 7.95f}, {x + 0.9f, fy + 3.6f, 8.0f}, Cloth});
    r.lamps = {{{2.9f, 0.9f, 3.9f}, hex(0xffc080) * 1.9f, 2.6f}, {{-2.0f, 0.8f, 6.5f}, hex(0xffc080) * 1.2f, 3.2f},
               {{0, 2.0f, 2.0f}, hex(0xffd8b0) * 0.7f, 4.0f}};
    QImage img = render(r, W, H).toImage();
    const QImage plain = img.copy();
    // crests on the banners
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    int i = 0;
    for (float x : {-2.2f, -0.45f, 1.3f}) {
        QPointF c = project(r, W, H, {x + 0.45f, fy + 2.9f, 7.94f});
        float s = r.focal * 0.28f / 7.94f;
        QPainterPath shield;
        shield.moveTo(c.x() - s, c.y() - s);
        shield.lineTo(c.x() + s, c.y() - s);
        shield.lineTo(c.x() + s, c.y() + s * 0.2f);
        shield.quadTo(c.x(), c.y() + s * 1.6f, c.x() - s, c.y() + s * 0.2f);
        shield.closeSubpath();
        static const QColor crest[] = {QColor(220, 180, 60), QColor(200, 200, 210), QColor(60, 120, 200)};
        p.setPen(QPen(QColor(20, 10, 5), 1));
        p.setBrush(crest[i++]);
        p.drawPath(shield);
        p.setPen(QPen(QColor(30, 20, 10), 1.5));
        p.drawLine(QPointF(c.x(), c.y() - s * 0.7f), QPointF(c.x(), c.y() + s * 0.9f));
        p.drawLine(QPointF(c.x() - s * 0.6f, c.y() - s * 0.1f), QPointF(c.x() + s * 0.6f, c.y() - s * 0.1f));
    }
    p.end();
    keepFront(img, plain, r, [&](const Hit& h) { return h.p.z > 7.9f; });
    standKeeperAt(img, plain, r, keeper, {361, 46}, 3.2f, {1.08f, 1.0f, 0.9f});
    // a torch on the right wall above the master's table
    candle(img, project(r, W, H, {3.3f, 0.9f, 4.4f}), 16, QColor(50, 40, 30), 10);
    paintFinish(img, 9020, {1.0f, 0.97f, 0.9f});
    backLabels(img, kGuildWindow);
    return img;
}

// The bank window (city/windows/frmCityBank.cpp) fills its left side and its middle with controls and its top
// with lines of text; the right part of the top is free: the teller stands there behind the grille,
// and the vault door is set in the right wall beside him.
const WindowLayout kBankWindow{
    {0, 0, 6195, 3945},
    {{120, 30, 2700, 330}, {120, 420, 1500, 240}, {120, 660, 3200, 240}, {120, 1185, 800, 240}, {120, 1830, 900, 240},
     {120, 2490, 1300, 240}, {2265, 915, 1300, 240}},
    {}};

// A massive vault door in the right wall of the room, between depths z0 and z1, drawn in perspective.
void vaultDoor(QImage& img, const Room& r, float z0, float z1, float top) {
    const int W = img.width(), H = img.height();
    const float x = r.halfWidth - 0.01f, fy = -r.eye;
    const QPolygonF quad({project(r, W, H, {x, fy + top, z0}), project(r, W, H, {x, fy + top, z1}),
                          project(r, W, H, {x, fy, z1}), project(r, W, H, {x, fy, z0})});
    QTransform t;
    if (!QTransform::squareToQuad(quad, t)) return;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(t);
    // in the unit square: the stone frame, the steel door, its hinges, bolts and the wheel
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 66, 60));
    p.drawRect(QRectF(0, 0, 1, 1));
    QLinearGradient steel(0, 0, 1, 1);
    steel.setColorAt(0, QColor(150, 152, 160));
    steel.setColorAt(0.5, QColor(96, 98, 108));
    steel.setColorAt(1, QColor(52, 54, 60));
    p.setBrush(steel);
    p.drawRect(QRectF(0.08, 0.06, 0.84, 0.94));
    p.setBrush(QColor(40, 40, 46));
    for (float y : {0.2f, 0.8f}) p.drawRect(QRectF(0.05, y - 0.05, 0.1, 0.1));
    p.setBrush(QColor(185, 185, 195));
    for (int i = 0; i < 8; ++i)
        for (float xx : {0.14f, 0.86f}) p.drawEllipse(QPointF(xx, 0.12 + i * 0.11), 0.018, 0.012);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 140, 60), 0.035));
    p.drawEllipse(QPointF(0.5, 0.5), 0.2, 0.16);
    for (int i = 0; i < 3; ++i) {
        const double a = i * 3.14159 / 3;
        p.drawLine(QPointF(0.5 - std::cos(a) * 0.2, 0.5 - std::sin(a) * 0.16), QPointF(0.5 + std::cos(a) * 0.2, 0.5 + std::sin(a) * 0.16));
    }
    p.setPen(QPen(QColor(30, 30, 34), 0.012));
    p.drawRect(QRectF(0.08, 0.06, 0.84, 0.94));
}

QImage bank(const Sprites& sp, const Proprietor& keeper) {
    const int W = 410, H = 260;
    Room r;
    // the eye on the teller's level: his head near the top, the counter's edge under the lines of text
    r.halfWidth = 3.5f; r.height = 4.0f; r.depth = 7.2f; r.eye = 1.6f; r.focal = 225; r.horizon = 0.115f;
    r.back = Marble; r.sides = Marble; r.floor = Flagstone; r.ceiling = Plaster; r.seed = 903;
    r.wallTint = {0.9f, 0.9f, 0.95f};
    const float fy = -r.eye;
    r.boxes.push_back({{-3.0f, fy, 3.8f}, {3.0f, fy + 1.1f, 4.3f}, Marble, {0.8f, 0.78f, 0.74f}});
    r.boxes.push_back({{-3.05f, fy + 1.1f, 3.75f}, {3.05f, fy + 1.18f, 4.35f}, Brass});
    // the teller's grille
    for (int b = 0; b <= 24; ++b) {
        float x = -3.0f + b * 0.25f;
        r.boxes.push_back({{x - 0.015f, fy + 1.18f, 4.0f}, {x + 0.015f, fy + 2.2f, 4.03f}, Brass});
    }
    r.boxes.push_back({{-3.0f, fy + 2.2f, 3.95f}, {3.0f, fy + 2.3f, 4.1f}, Brass});
    r.lamps = {{{0.8f, 2.0f, 5.2f}, hex(0xfff0d0) * 1.6f, 3.6f}, {{0, 1.4f, 1.5f}, hex(0xfff0d8) * 0.8f, 4.0f}};
    QImage img = render(r, W, H).toImage();
    const QImage plain = img.copy();
    vaultDoor(img, r, 5.1f, 6.7f, 2.3f);
    keepFront(img, plain, r, [&](const Hit& h) { return h.p.x > r.halfWidth - 0.02f; });
    standKeeperAt(img, plain, r, keeper, {268, 12}, 4.3f, {1.05f, 1.02f, 0.97f});
    // coin piles on the counter, where the window leaves it showing
    for (float x : {1.6f, 2.4f})
        sprite(img, sp.get(true, 397, 672, 32, 32), project(r, W, H, {x, fy + 1.18f, 3.9f}), 0.7f);
    paintFinish(img, 9030, {1.0f, 1.0f, 1.0f});
    backLabels(img, kBankWindow);
    return img;
}

// The tavern window (guilds/windows/frmCityTavern.cpp) has its lists on the left and its text box on the
// right; the tavern keeper stands behind the bar in the middle column they leave free.
const WindowLayout kTavernWindow{
    {0, -15, 7605, 4005},
    {{900, 30, 1000, 225}, {4900, 30, 1600, 255}},
    {{450, 1620, 1900, 300}}};

QImage tavern(const Sprites& sp, const Proprietor& keeper) {
    const int W = 474, H = 267;
    Room r;
    r.halfWidth = 4.0f; r.height = 3.0f; r.depth = 7.0f; r.eye = 1.5f; r.focal = 235; r.horizon = 0.45f;
    r.back = WoodWall; r.sides = Plaster; r.floor = FloorWood; r.ceiling = CeilingBeams; r.seed = 904;
    const float fy = -r.eye;
    // the bar across the room, shelves of bottles behind it, a fireplace in the left wall, a table in front
    r.boxes.push_back({{-1.5f, fy, 4.6f}, {1.3f, fy + 1.1f, 5.1f}, Counter});
    r.boxes.push_back({{-1.55f, fy + 1.1f, 4.55f}, {1.35f, fy + 1.16f, 5.15f}, Shelf, {1.2f, 1.1f, 1.0f}});
    for (int i = 0; i < 2; ++i) r.boxes.push_back({{-1.8f, fy + 1.5f + i * 0.5f, 6.75f}, {1.6f, fy + 1.55f + i * 0.5f, 7.0f}, Shelf});
    for (float z : {5.9f, 6.4f}) r.boxes.push_back({{2.6f, fy, z}, {3.3f, fy + 0.8f, z + 0.45f}, Counter, {1.2f, 1.0f, 0.8f}});
    r.boxes.push_back({{-4.0f, fy, 5.2f}, {-3.5f, fy + 1.9f, 6.8f}, Stone});
    r.boxes.push_back({{-3.9f, fy, 5.6f}, {-3.45f, fy + 1.0f, 6.4f}, Ember});
    r.boxes.push_back({{-0.9f, fy + 0.72f, 2.2f}, {0.6f, fy + 0.8f, 2.9f}, Shelf});
    for (float x : {-0.8f, 0.45f}) r.boxes.push_back({{x, fy, 2.3f}, {x + 0.08f, fy + 0.72f, 2.8f}, Shelf});
    // the fire, the lamp over the bar, and the glow of the room (without shadows, so it stays soft)
    r.lamps = {{{-3.2f, -0.9f, 6.0f}, hex(0xff9040) * 1.6f, 3.2f}, {{-3.2f, -0.9f, 6.0f}, hex(0xff9040) * 1.0f, 3.4f, false},
               {{-0.1f, 1.1f, 4.4f}, hex(0xffd090) * 1.4f, 2.8f}, {{-1.0f, 0.6f, 1.0f}, hex(0xffc080) * 0.7f, 3.5f, false}};
    QImage img = render(r, W, H).toImage();
    const QImage plain = img.copy();
    // bottles on the shelves behind the bar
    static const int bottles[][3] = {{861, 512, 32}, {893, 512, 32}, {965, 512, 32}, {997, 512, 27}, {861, 512, 32}, {965, 512, 32}};
    for (int i = 0; i < 6; ++i)
        for (int row = 0; row < 2; ++row)
            sprite(img, sp.get(true, bottles[(i + row) % 6][0], bottles[(i + row) % 6][1], bottles[(i + row) % 6][2], 32),
                   project(r, W, H, {-1.5f + i * 0.55f + row * 0.2f, fy + 1.55f + row * 0.5f, 6.8f}), 0.45f);
    standKeeperAt(img, plain, r, keeper, {224, 96}, 5.5f, {1.08f, 0.96f, 0.84f});
    // mugs on the bar, a roast on the near table
    sprite(img, sp.get(true, 893, 512, 32, 32), project(r, W, H, {0.5f, fy + 1.16f, 4.7f}), 0.7f);
    sprite(img, sp.get(true, 969, 384, 26, 32), project(r, W, H, {-0.3f, fy + 0.8f, 2.5f}), 0.9f);
    QPointF fire = project(r, W, H, {-3.45f, fy + 0.05f, 6.0f});
    for (int i = -2; i <= 2; ++i) flame(img, QPointF(fire.x() + i * 4, fire.y()), 12 - std::abs(i) * 2.5f);
    flame(img, project(r, W, H, {-0.1f, 1.1f, 4.4f}), 7);
    paintFinish(img, 9040, {1.06f, 0.98f, 0.88f});
    backLabels(img, kTavernWindow);
    return img;
}

// The seer's window (guilds/windows/frmCitySeer.cpp): a title and one row of buttons across the middle; the seer
// sits below them at her crystal ball.
const WindowLayout kSeerWindow{
    {-15, -15, 5805, 3030},
    {{950, 0, 3450, 300}, {2150, 885, 1450, 210}},
    {}};

QImage seer(const Sprites&, const Proprietor& keeper) {
    const int W = 387, H = 202;
    Room r;
    r.halfWidth = 3.0f; r.height = 3.0f; r.depth = 5.5f; r.eye = 1.4f; r.focal = 190; r.horizon = 0.62f;
    r.back = Drape; r.sides = Drape; r.floor = Rug; r.ceiling = Drape; r.seed = 905;
    const float fy = -r.eye;
    const float tx = -0.9f;  // the table, left of the middle, under the row of buttons
    r.boxes.push_back({{tx - 1.0f, fy, 3.2f}, {tx + 1.0f, fy + 0.8f, 4.2f}, Cloth, {0.75f, 0.5f, 1.1f}});
    // the ball's glow, a candle, and a soft light from the door so the table's cloth shows
    r.lamps = {{{tx + 0.55f, fy + 1.05f, 3.5f}, hex(0x90b0ff) * 2.2f, 2.2f, false}, {{-2.2f, 0.2f, 4.5f}, hex(0xffb060) * 0.9f, 2.0f},
               {{0.4f, 0.4f, 0.6f}, hex(0xb0a0d0) * 0.9f, 3.2f, false}};
    r.ambient = {0.11f, 0.09f, 0.13f};
    QImage img = render(r, W, H).toImage();
    const QImage plain = img.copy();
    standKeeperAt(img, plain, r, keeper, {144, 117}, 4.4f, {0.95f, 0.96f, 1.1f});
    // the crystal ball on its stand, candles
    QPointF base = project(r, W, H, {tx + 0.55f, fy + 0.8f, 3.5f});
    float br = r.focal * 0.15f / 3.5f;
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 90, 40));
    p.drawRect(QRectF(base.x() - br * 0.6, base.y() - br * 0.4, br * 1.2, br * 0.4));
    QRadialGradient g(base - QPointF(br * 0.3, br * 1.5), br * 1.4);
    g.setColorAt(0, QColor(240, 250, 255));
    g.setColorAt(0.4, QColor(120, 170, 255));
    g.setColorAt(1, QColor(40, 30, 120));
    p.setBrush(g);
    p.drawEllipse(base - QPointF(0, br * 1.3), br, br);
    p.end();
    glow(img, base - QPointF(0, br * 1.3), br * 4, QColor(120, 160, 255));
    for (float x : {-2.4f, 1.0f}) candle(img, project(r, W, H, {x, -0.5f, 4.5f}), 16, QColor(230, 220, 190), 8);
    paintFinish(img, 9050, {0.95f, 0.92f, 1.05f});
    backLabels(img, kSeerWindow);
    return img;
}

// The morgue window (city/windows/frmCityMorgue.cpp) keeps its buttons in a column on the right: the keeper
// stands at his bier on the left, the shrouded dead lie on stone slabs across the floor.
const WindowLayout kMorgueWindow{
    {-15, -15, 5595, 3390},
    {{60, 0, 3100, 375}},
    {}};

QImage morgue(const Sprites&, const Proprietor& keeper) {
    const int W = 372, H = 222;
    Room r;
    r.halfWidth = 3.2f; r.height = 3.2f; r.depth = 7.0f; r.eye = 1.6f; r.focal = 210; r.horizon = 0.45f;
    r.back = DarkStone; r.sides = DarkStone; r.floor = Flagstone; r.ceiling = DarkStone; r.seed = 906;
    const float fy = -r.eye;
    // stone slabs across the room, the dead on them under shrouds that hang over the edges: seen from
    // the side, the shroud shows the head, the chest, the legs and the feet beneath it
    for (auto [x0, z0] : {std::pair{-2.1f, 3.7f}, std::pair{0.5f, 4.9f}}) {
        const float z1 = z0 + 0.7f;
        r.boxes.push_back({{x0 + 0.1f, fy, z0 + 0.08f}, {x0 + 2.0f, fy + 0.62f, z1 - 0.08f}, DarkStone});
        r.boxes.push_back({{x0, fy + 0.62f, z0}, {x0 + 2.1f, fy + 0.78f, z1}, Stone});
        r.boxes.push_back({{x0 + 0.05f, fy + 0.6f, z0 - 0.02f}, {x0 + 2.05f, fy + 0.84f, z1 + 0.02f}, Sheet});   // its fall
        r.boxes.push_back({{x0 + 0.12f, fy + 0.84f, z0 + 0.22f}, {x0 + 0.42f, fy + 1.02f, z1 - 0.22f}, Sheet});  // head
        r.boxes.push_back({{x0 + 0.46f, fy + 0.84f, z0 + 0.12f}, {x0 + 1.0f, fy + 1.08f, z1 - 0.12f}, Sheet});   // chest
        r.boxes.push_back({{x0 + 1.0f, fy + 0.84f, z0 + 0.16f}, {x0 + 1.75f, fy + 0.98f, z1 - 0.16f}, Sheet});   // legs
        r.boxes.push_back({{x0 + 1.75f, fy + 0.84f, z0 + 0.2f}, {x0 + 1.88f, fy + 1.1f, z1 - 0.2f}, Sheet});     // feet
    }
    // the keeper's bier at the back left, niches in the back wall
    r.boxes.push_back({{-2.9f, fy, 6.0f}, {-1.9f, fy + 1.0f, 6.35f}, Stone});
    for (int i = 0; i < 4; ++i)
        r.boxes.push_back({{-2.6f + i * 1.4f, fy + 1.2f, 6.9f}, {-1.8f + i * 1.4f, fy + 1.7f, 7.0f}, Iron, {0.4f, 0.4f, 0.45f}});
    r.lamps = {{{-0.2f, 0.5f, 4.2f}, hex(0xffc890) * 2.0f, 3.4f}, {{0, 1.4f, 1.0f}, hex(0x90a8c8) * 1.5f, 5.0f, false},
               {{-2.4f, 0.3f, 5.9f}, hex(0xffc890) * 1.4f, 2.6f}, {{2.4f, 0.2f, 6.2f}, hex(0xffc890) * 1.0f, 2.6f}};
    r.ambient = {0.2f, 0.21f, 0.24f};
    QImage img = render(r, W, H).toImage();
    const QImage plain = img.copy();
    standKeeperAt(img, plain, r, keeper, {108, 56}, 6.6f, {0.95f, 0.97f, 1.02f});
    for (auto [x, y, z] : {std::tuple{-2.4f, 0.3f, 5.9f}, std::tuple{2.6f, -0.2f, 6.2f}, std::tuple{-0.2f, -0.5f, 5.8f}})
        candle(img, project(r, W, H, {x, y, z}), 12, QColor(220, 210, 180), 7);
    paintFinish(img, 9060, {0.92f, 0.95f, 1.02f});
    backLabels(img, kMorgueWindow);
    return img;
}

// ---- title pictures ------------------------------------------------------------------------
QImage corridorScene(int W, int H, float focal, int seed) {
    Room r;
    r.halfWidth = 1.0f; r.height = 2.6f; r.depth = 9.0f; r.eye = 1.1f; r.focal = focal; r.horizon = 0.52f;
    r.back = Stone; r.sides = Stone; r.floor = Flagstone; r.ceiling = DarkStone; r.seed = seed;
    const float fy = -r.eye;
    // an iron-bound door at the end and arches along the corridor
    r.boxes.push_back({{-0.5f, fy, 8.95f}, {0.5f, fy + 1.9f, 9.0f}, Counter});
    for (float z : {2.5f, 5.0f, 7.5f}) {
        r.boxes.push_back({{-1.0f, fy, z}, {-0.85f, fy + 2.6f, z + 0.3f}, Stone});
        r.boxes.push_back({{0.85f, fy, z}, {1.0f, fy + 2.6f, z + 0.3f}, Stone});
        r.boxes.push_back({{-1.0f, fy + 2.2f, z}, {1.0f, fy + 2.6f, z + 0.3f}, Stone});
    }
    r.lamps = {{{-0.8f, 0.6f, 3.8f}, hex(0xffa050) * 1.4f, 2.0f}, {{0.8f, 0.6f, 6.3f}, hex(0xffa050) * 1.2f, 2.0f},
               {{0, 0.3f, 8.5f}, hex(0xffd080) * 0.6f, 1.5f}};
    r.ambient = {0.03f, 0.03f, 0.04f};
    QImage img = render(r, W, H).toImage();
    for (auto [x, z] : {std::pair{-0.8f, 3.8f}, std::pair{0.8f, 6.3f}})
        candle(img, project(r, W, H, {x, 0.6f, z}), 16 * 4 / z, QColor(60, 40, 20), 40 / z);
    return img;
}

// The great hall of the menu's picture: pillars and braziers down both sides, steps up to a dais
// where a drake stands behind the altar, fading into the dark of the hall's end.
QImage hallScene(int W, int H, const Proprietor& figure) {
    Room r;
    r.halfWidth = 4.2f; r.height = 5.0f; r.depth = 13.0f; r.eye = 1.6f; r.focal = 330; r.horizon = 0.55f;
    r.back = Stone; r.sides = Stone; r.floor = Flagstone; r.ceiling = DarkStone; r.seed = 952;
    const float fy = -r.eye;
    for (float z : {3.0f, 6.0f, 9.0f})
        for (float x : {-3.4f, 2.8f}) r.boxes.push_back({{x, fy, z}, {x + 0.6f, fy + 5.0f, z + 0.6f}, Stone});
    r.boxes.push_back({{-2.6f, fy, 10.4f}, {2.6f, fy + 0.25f, 13.0f}, Flagstone});
    r.boxes.push_back({{-2.2f, fy + 0.25f, 10.9f}, {2.2f, fy + 0.5f, 13.0f}, Flagstone});
    r.boxes.push_back({{-1.3f, fy + 0.5f, 11.1f}, {1.3f, fy + 1.4f, 11.5f}, Stone, {0.8f, 0.78f, 0.75f}});  // the altar
    r.boxes.push_back({{-0.9f, fy, 2.0f}, {0.9f, fy + 0.01f, 10.4f}, Rug});
    r.lamps = {{{-2.6f, 0.4f, 4.6f}, hex(0xff9a50) * 1.6f, 3.2f}, {{2.6f, 0.4f, 4.6f}, hex(0xff9a50) * 1.6f, 3.2f},
               {{-2.6f, 0.4f, 8.6f}, hex(0xff9a50) * 1.5f, 3.2f}, {{2.6f, 0.4f, 8.6f}, hex(0xff9a50) * 1.5f, 3.2f},
               {{0, 1.8f, 10.2f}, hex(0xffc890) * 1.2f, 3.0f, false}};
    r.ambient = {0.05f, 0.045f, 0.05f};
    QImage img = render(r, W, H).toImage();
    const QImage plain = img.copy();
    // the drake rises out of the dark behind the altar: it fades long before the altar's edge
    standKeeper(img, plain, r, figure, 0.0f, 11.9f, 4.7f, {1.0f, 0.88f, 0.76f}, 0.45f, 0.7f);
    for (float z : {4.6f, 8.6f})
        for (float x : {-2.6f, 2.6f}) {
            QPointF b = project(r, W, H, {x, 0.4f, z});
            QPainter q(&img);
            q.setBrush(QColor(40, 30, 22));
            q.setPen(Qt::NoPen);
            q.drawRect(QRectF(b.x() - 2, b.y(), 4, 200 / z));
            q.end();
            flame(img, b, 70 / z);
        }
    return img;
}

// The game's name in gilded capitals with a dark edge and a shadow, centred in the box.
void titleLettering(QImage& img, const QRectF& box) {
    QFont f("Liberation Serif");
    f.setBold(true);
    f.setPixelSize(100);
    f.setLetterSpacing(QFont::PercentageSpacing, 108);
    QPainterPath text;
    text.addText(0, 0, f, "KELDAR II");
    const QRectF b = text.boundingRect();
    const qreal k = std::min(box.width() / b.width(), box.height() / b.height());
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    const QPainterPath path = t.map(text);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 4; i >= 1; --i) {  // a soft shadow below and to the right
        p.setPen(QPen(QColor(0, 0, 0, 40), i * 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawPath(path.translated(2.5, 3));
    }
    QLinearGradient gold(0, path.boundingRect().top(), 0, path.boundingRect().bottom());
    gold.setColorAt(0, QColor(255, 244, 190));
    gold.setColorAt(0.45, QColor(232, 184, 80));
    gold.setColorAt(0.55, QColor(176, 120, 40));
    gold.setColorAt(1, QColor(236, 196, 100));
    p.setPen(QPen(QColor(48, 26, 8), std::max(1.2, k * 5.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(gold);
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 250, 220, 120), std::max(0.6, k * 1.5)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path.translated(-k * 1.5, -k * 1.5));
}

}  // namespace

void makeScenes(PictureSet& out, const std::string& tileDir, const std::map<std::string, Proprietor>& keepers) {
    Sprites sp;
    sp.main = QImage(QString::fromStdString(tileDir + "/main.png")).convertToFormat(QImage::Format_ARGB32);
    sp.player = QImage(QString::fromStdString(tileDir + "/player.png")).convertToFormat(QImage::Format_ARGB32);
    QImage pics[9];
    auto keeper = [&](const std::string& n) {
        auto it = keepers.find(n);
        return it == keepers.end() ? Proprietor{} : it->second;
    };
    std::vector<std::thread> jobs;
    jobs.emplace_back([&] { pics[0] = store(sp, keeper("900")); });
    const Proprietor caged[3] = {keeper("cage1"), keeper("cage2"), keeper("cage3")};
    jobs.emplace_back([&] { pics[1] = confinement(keeper("901"), caged); });
    jobs.emplace_back([&] { pics[2] = guild(sp, keeper("902")); });
    jobs.emplace_back([&] { pics[3] = bank(sp, keeper("903")); });
    jobs.emplace_back([&] { pics[4] = tavern(sp, keeper("904")); });
    jobs.emplace_back([&] { pics[5] = seer(sp, keeper("905")); });
    jobs.emplace_back([&] { pics[6] = morgue(sp, keeper("906")); });
    jobs.emplace_back([&] {
        pics[7] = corridorScene(300, 300, 260, 950);
        paintFinish(pics[7], 9070, {1.0f, 0.97f, 0.92f});
        // lettered below the middle: the welcome window's labels lie along the top and bottom edges
        titleLettering(pics[7], QRectF(30, 196, 240, 52));
    });
    jobs.emplace_back([&] {
        pics[8] = hallScene(600, 400, keeper("menu"));
        paintFinish(pics[8], 9080, {1.0f, 0.97f, 0.92f});
        // not lettered: the menu window's own title label carries the game's name over the top
    });
    for (auto& j : jobs) j.join();
    const PaletteGroup groups[7] = {PaletteGroup::Shared, PaletteGroup::Second, PaletteGroup::Second, PaletteGroup::Third,
                                    PaletteGroup::Third, PaletteGroup::Third, PaletteGroup::Third};
    for (int i = 0; i < 7; ++i)
        out[std::to_string(900 + i)] = {pics[i], groups[i], Dither::Ordered, i == 0 ? 3.0 : 1.0};
    out["splash"] = {pics[7]};
    out["menu"] = {pics[8]};
}

// clang-format on
}  // namespace artgen
