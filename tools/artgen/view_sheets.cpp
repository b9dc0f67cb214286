// The first-person view sheets: the wall strip (25 half views, each in a left and a mirrored right
// form), the open view, the door sprites and their masks, fog and the floor bands. Everything is
// ray cast from one eye position, so the pieces the game lays over each other line up.
#include "art.h"

#include <algorithm>
#include <optional>
#include <thread>

namespace artgen {
namespace {

using view::kFocal;
using view::kNear;

constexpr float kZ1 = kNear + 1;  // front wall of the party's square
constexpr float kZ2 = kNear + 2;  // front wall of the square ahead
constexpr int kTex = 512;         // texels per wall unit

// ---- textures ------------------------------------------------------------------------------
struct Texture {
    int size = 0;
    std::vector<Rgb> c;
    Rgb sample(float u, float v) const {
        float x = u * size - 0.5f, y = v * size - 0.5f;
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = x - x0, fy = y - y0;
        auto at = [&](int xx, int yy) -> const Rgb& {
            xx = ((xx % size) + size) % size;
            yy = std::clamp(yy, 0, size - 1);
            return c[size_t(yy) * size + xx];
        };
        return mix(mix(at(x0, y0), at(x0 + 1, y0), fx), mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
    }
};

// Dressed stone blocks in five courses, mortar recessed, edges catching the light from above.
Texture makeStone(int seed) {
    Texture t;
    t.size = kTex;
    t.c.resize(size_t(kTex) * kTex);
    const int courses = 5;
    struct Course {
        std::vector<float> edges;
    };
    std::vector<Course> rows(courses);
    Random rnd{uint32_t(seed)};
    for (auto& row : rows) {
        float x = rnd.range(0, 0.4f);
        float start = x;
        while (x < start + 1 - 0.25f) {
            row.edges.push_back(x);
            x += rnd.range(0.26f, 0.46f);
        }
        row.edges.push_back(start + 1);  // wraps to the first edge
    }
    const Rgb stoneA = hex(0x948a7a), stoneB = hex(0x6c675f), mortar = hex(0x2c2720), moss = hex(0x4c5a34);
    for (int py = 0; py < kTex; ++py) {
        float v = (py + 0.5f) / kTex;
        int ci = std::min(courses - 1, int(v * courses));
        float fy = v * courses - ci;  // 0 top .. 1 bottom of the course
        const auto& edges = rows[size_t(ci)].edges;
        for (int px = 0; px < kTex; ++px) {
            float u = (px + 0.5f) / kTex;
            float uu = u;
            if (uu < edges.front()) uu += 1;
            size_t bi = 0;
            while (bi + 1 < edges.size() && uu >= edges[bi + 1]) ++bi;
            float left = edges[bi], right = edges[bi + 1];
            int blockId = ci * 31 + int(bi);
            // distances to the block's edges in wall units, wobbled a little
            float wob = (fbm(u * 40, v * 40, seed + 7) - 0.5f) * 0.012f;
            float dl = (uu - left) + wob, dr = (right - uu) - wob;
            float dt = fy / courses + wob, db = (1 - fy) / courses - wob;
            float d = std::min(std::min(dl, dr), std::min(dt, db));
            const float mw = 0.011f;
            Rgb col;
            if (d < mw) {
                float n = fbm(u * 90, v * 90, seed + 3);
                col = mortar * (0.75f + 0.5f * n);
            } else {
                float tone = rand01(blockId, 3, seed);
                Rgb base = mix(stoneA, stoneB, tone);
                base = base * (0.85f + 0.3f * rand01(blockId, 9, seed));
                base = mix(base, hex(0x8c7a62), 0.35f * rand01(blockId, 5, seed));  // warmer stones
                float grain = fbm(u * 28 + blockId, v * 28, seed + 11, 5);
                float speck = rand01(px, py, seed + 13);
                col = base * (0.62f + 0.75f * grain) * (0.92f + 0.16f * speck);
                // bevel: lit top and left edge, shadowed bottom and right
                float e = d - mw;
                if (e < 0.024f) {
                    float k = 1 - e / 0.024f;
                    k *= k;
                    if (dt <= db && dt <= dl && dt <= dr) col = col * (1 + 0.5f * k);
                    else if (db <= dl && db <= dr) col = col * (1 - 0.55f * k);
                    else if (dl <= dr) col = col * (1 + 0.18f * k);
                    else col = col * (1 - 0.35f * k);
                }
                // a gentle swell across each block, lit from above
                col = col * (1.04f - 0.12f * fy);
                // cracks
                float cr = std::fabs(fbm(u * 7 + blockId * 3, v * 7, seed + 21) - 0.5f);
                if (cr < 0.0045f && rand01(blockId, 1, seed) < 0.22f) col = col * 0.6f;
                // pitting
                if (fbm(u * 60, v * 60, seed + 31) > 0.74f) col = col * 0.8f;
            }
            // damp and moss near the floor
            float damp = smooth(0.72f, 1.0f, v) * (0.4f + 0.8f * fbm(u * 6, v * 6, seed + 41));
            col = mix(col, moss * (0.6f + 0.6f * fbm(u * 50, v * 50, seed + 43)), clamp01(damp * 0.55f));
            t.c[size_t(py) * kTex + px] = col;
        }
    }
    return t;
}

// Oak planks with iron bands, in door-local coordinates (s across, t down, both 0..1).
Rgb doorColour(float s, float t, float aspect, int seed, bool& isFrame) {
    const Rgb oak = hex(0x7a5230), oakDark = hex(0x4a2e18), iron = hex(0x3c3c40), ironHi = hex(0x8a8a90);
    const float fw = 0.09f, fh = 0.07f;  // frame width across and lintel height
    isFrame = s < fw || s > 1 - fw || t < fh;
    if (isFrame) {
        // stone jambs and lintel
        float n = fbm(s * 30, t * 30 * aspect, seed + 5);
        Rgb c = hex(0x8c8478) * (0.7f + 0.5f * n);
        if ((s < fw && s > fw - 0.02f) || (s > 1 - fw && s < 1 - fw + 0.02f) || (t < fh && t > fh - 0.015f))
            c = c * 0.55f;
        if (s < 0.015f || s > 0.985f || t < 0.012f) c = c * 0.6f;
        // blocks of the jambs
        float jt = t * 6;
        if (std::fabs(jt - std::round(jt)) < 0.04f && t > fh) c = c * 0.6f;
        if (t < fh && std::fabs(s * 3 - std::round(s * 3)) < 0.02f) c = c * 0.6f;
        return c;
    }
    float ls = (s - fw) / (1 - 2 * fw), lt = (t - fh) / (1 - fh);
    const int planks = 5;
    float p = ls * planks;
    int pi = int(p);
    float pf = p - pi;
    float grain = fbm(ls * 60 + pi * 7.1f, lt * 4, seed + pi, 5);
    float ring = std::sin((ls * 40 + grain * 6) * 3.14159f) * 0.5f + 0.5f;
    Rgb c = mix(oak, oakDark, 0.35f * ring + 0.3f * rand01(pi, 0, seed)) * (0.8f + 0.35f * grain);
    if (pf < 0.06f || pf > 0.94f) c = oakDark * 0.5f;  // gaps between planks
    else if (pf < 0.14f) c = c * 1.12f;                // lit plank edge
    // iron bands with rivets
    for (float band : {0.18f, 0.78f}) {
        float d = std::fabs(lt - band);
        if (d < 0.035f) {
            c = mix(iron, ironHi, d < 0.012f ? 0.5f : 0.15f) * (0.8f + 0.3f * fbm(ls * 40, lt * 40, seed + 9));
            float rv = ls * planks - std::floor(ls * planks) - 0.5f;
            if (std::fabs(rv) < 0.12f && d < 0.018f) c = ironHi;
        }
    }
    // ring handle on the right leaf
    float hx = (ls - 0.8f), hy = (lt - 0.5f) * aspect;
    float r = std::sqrt(hx * hx + hy * hy);
    if (std::fabs(r - 0.06f) < 0.018f) c = ironHi * (hy < 0 ? 1.1f : 0.7f);
    if (r < 0.025f) c = iron;
    // a darker bottom where the door meets the floor
    if (lt > 0.97f) c = c * 0.5f;
    return c;
}

// ---- the scene -----------------------------------------------------------------------------
enum WallKind { FrontWall, SideWall };
struct Wall {
    WallKind kind;
    float a;       // front: Z of the plane; side: X of the plane
    float lo, hi;  // front: X range; side: Z range
};

// Walls by slot number (left half; the right half mirrors).
std::optional<Wall> slotWall(int slot) {
    switch (slot) {
    case 4: return Wall{SideWall, -0.5f, kNear, kZ1};
    case 1: return Wall{FrontWall, kZ1, -1.5f, -0.5f};
    case 2: return Wall{FrontWall, kZ1, -0.5f, 0.5f};
    case 11: return Wall{SideWall, -0.5f, kZ1, kZ2};
    case 7: return Wall{FrontWall, kZ2, -0.5f, 0.5f};
    case 6:
    case 9:
    case 15: return Wall{FrontWall, kZ2, -1.5f, -0.5f};
    default: return std::nullopt;
    }
}

struct Light {
    Rgb colour = hex(0xffe2b8);
    float strength = 1.25f;
    float reach = 1.35f;
    float ambient = 0.045f;
    Rgb operator()(float X, float Y, float Z, float cosine) const {
        float d2 = X * X + Y * Y + Z * Z;
        float fall = 1.0f / (1.0f + std::pow(d2 / (reach * reach), 1.1f));
        float k = ambient + strength * fall * (0.35f + 0.65f * cosine);
        return colour * k;
    }
};

struct Scene {
    std::vector<Wall> walls;
    const Texture* stone = nullptr;
    Light light;
};

Rgb floorColour(float Z, int sx, int sy) {
    // flagstones in two rows per square; the pattern depends on distance only, so the open view can
    // be cut at any column
    float row = (Z - kNear) * 2;
    int ri = int(std::floor(row));
    float rf = row - ri;
    Rgb base = mix(hex(0x6a6254), hex(0x4c4840), rand01(ri, 0, 77));
    // grit and worn patches, in screen space so that they stay fine at every distance
    float grit = rand01(sx, sy, 78);
    float patch = fbm(sx * 0.08f, sy * 0.35f, 79, 3);
    Rgb c = base * (0.8f + 0.25f * grit) * (0.8f + 0.45f * patch);
    if (rf < 0.035f || rf > 0.985f) c = hex(0x2a2620);
    else if (rf < 0.08f) c = c * 1.15f;
    return c;
}

Rgb ceilingColour(float Z, int sx, int sy) {
    float sq = Z - kNear;
    float f = sq - std::floor(sq);
    Rgb c = hex(0x3e3832) * (0.8f + 0.35f * rand01(sx, sy, 91));
    // oak beams across the corridor at every square's edge
    if (f < 0.09f || f > 0.97f) {
        c = hex(0x5a3c22) * (0.85f + 0.2f * rand01(int(std::floor(sq)), sy, 92));
        if (f > 0.97f || f < 0.015f) c = c * 0.6f;
    }
    return c;
}

// Colour of one ray through screen point (sx, sy) (view pixels, 0..200).
Rgb trace(const Scene& sc, float sx, float sy, int ix, int iy) {
    float dx = (sx - 100) / kFocal, dy = (100 - sy) / kFocal;
    float bestT = 1e9f;
    Rgb col(0, 0, 0);
    for (const Wall& w : sc.walls) {
        float t, X, Y, Z, u, cosine;
        if (w.kind == FrontWall) {
            t = w.a;
            X = dx * t;
            Y = dy * t;
            Z = t;
            if (X < w.lo || X > w.hi) continue;
            u = X + 0.5f;
            cosine = Z / std::sqrt(X * X + Y * Y + Z * Z);
        } else {
            if (std::fabs(dx) < 1e-6f || (w.a < 0) != (dx < 0)) continue;
            t = w.a / dx;
            X = w.a;
            Y = dy * t;
            Z = t;
            if (Z < w.lo || Z > w.hi) continue;
            u = Z - kNear;
            cosine = std::fabs(X) / std::sqrt(X * X + Y * Y + Z * Z);
        }
        if (Y < -0.5f || Y > 0.5f || t >= bestT) continue;
        bestT = t;
        Rgb albedo = sc.stone->sample(u, 0.5f - Y);
        col = albedo * sc.light(X, Y, Z, cosine);
    }
    if (bestT > 1e8f) {
        // The game cuts the open view's right half from its middle (x 50 to 149), so floor and
        // ceiling look the same in every column of the middle band: no light falloff across it, and
        // a texture mirrored about x 74.5 and 124.5. The pieces then meet whichever way they are cut.
        float edge = std::max(0.0f, std::fabs(sx - 100) - 50) / kFocal;
        int fx = ix < 100 ? ix : 199 - ix;
        if (fx >= 50) fx = fx < 75 ? fx : 149 - fx;
        if (dy < 0) {
            float t = -0.5f / dy;
            float X = edge * t;
            col = floorColour(t, fx, iy) * sc.light(X, -0.5f, t, 0.5f / std::sqrt(X * X + 0.25f + t * t));
        } else if (dy > 0) {
            float t = 0.5f / dy;
            float X = edge * t;
            col = ceilingColour(t, fx, iy) * sc.light(X, 0.5f, t, 0.5f / std::sqrt(X * X + 0.25f + t * t)) * 1.05f;
        }
    }
    return col;
}

constexpr int kSS = 3;  // samples per pixel per axis

// Renders view pixels [x0, x0+w) x [y0, y0+h).
Canvas renderView(const Scene& sc, int x0, int y0, int w, int h) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb acc;
            for (int j = 0; j < kSS; ++j)
                for (int i = 0; i < kSS; ++i)
                    acc = acc + trace(sc, x0 + x + (i + 0.5f) / kSS, y0 + y + (j + 0.5f) / kSS, x0 + x, y0 + y);
            c.at(x, y) = acc * (1.0f / (kSS * kSS));
        }
    return c;
}

// ---- doors ---------------------------------------------------------------------------------
// A door drawn on a front wall, given by its rectangle on the screen (it may reach past the view).
struct FrontDoor {
    float x0, x1, y0, y1;  // screen rectangle of the door with its frame
    float Z;               // plane distance, for the light
    bool mirrored;
};
// A door drawn on a side wall, given by its depth range.
struct SideDoor {
    float X;       // plane
    float z0, z1;  // depth range
    float top;     // height of the opening above the eye (the floor is at -0.5)
};

struct DoorSample {
    bool hit;
    Rgb colour;
};

DoorSample sampleFront(const FrontDoor& d, float sx, float sy, const Light& light) {
    if (sx < d.x0 || sx >= d.x1 || sy < d.y0 || sy >= d.y1) return {false, {}};
    float s = (sx - d.x0) / (d.x1 - d.x0), t = (sy - d.y0) / (d.y1 - d.y0);
    if (d.mirrored) s = 1 - s;
    bool frame;
    Rgb c = doorColour(s, t, (d.y1 - d.y0) / (d.x1 - d.x0), 5, frame);
    float X = (sx - 100) * d.Z / kFocal, Y = (100 - sy) * d.Z / kFocal;
    return {true, c * light(X, Y, d.Z, d.Z / std::sqrt(X * X + Y * Y + d.Z * d.Z))};
}

DoorSample sampleSide(const SideDoor& d, float sx, float sy, const Light& light) {
    float dx = (sx - 100) / kFocal, dy = (100 - sy) / kFocal;
    if (std::fabs(dx) < 1e-6f || (d.X < 0) != (dx < 0)) return {false, {}};
    float t = d.X / dx;
    float Y = dy * t, Z = t;
    if (Z < d.z0 || Z > d.z1 || Y < -0.5f || Y > d.top) return {false, {}};
    // s runs along the wall away from the eye for the left wall and towards it for the right one, so
    // the two sides mirror each other
    float s = (Z - d.z0) / (d.z1 - d.z0);
    if (d.X < 0) s = 1 - s;
    float tt = (d.top - Y) / (d.top + 0.5f);
    bool frame;
    Rgb c = doorColour(s, tt, (d.top + 0.5f) / (d.z1 - d.z0), 5, frame);
    float cosine = std::fabs(d.X) / std::sqrt(d.X * d.X + Y * Y + Z * Z);
    return {true, c * light(d.X, Y, Z, cosine)};
}

struct SpriteSpec {
    int sheetX, w, h;  // place in the door sheet
    int destX, destY;  // where the game lays it in the view
    std::function<DoorSample(float, float)> sample;
};

void drawSprite(const SpriteSpec& sp, QImage& sheet, QImage& mask) {
    for (int y = 0; y < sp.h; ++y)
        for (int x = 0; x < sp.w; ++x) {
            int hits = 0;
            Rgb acc;
            for (int j = 0; j < kSS; ++j)
                for (int i = 0; i < kSS; ++i) {
                    DoorSample s = sp.sample(sp.destX + x + (i + 0.5f) / kSS, sp.destY + y + (j + 0.5f) / kSS);
                    if (s.hit) {
                        ++hits;
                        acc = acc + s.colour;
                    }
                }
            if (hits * 2 > kSS * kSS) {
                Rgb c = acc * (1.0f / hits);
                QRgb q = toQRgb(c);
                if ((q & 0xffffff) == 0) q = qRgb(1, 1, 1);  // pure black stays reserved for "clear"
                sheet.setPixel(sp.sheetX + x, y, q);
                mask.setPixel(sp.sheetX + x, y, qRgb(0, 0, 0));
            }
        }
}

// ---- bands, fog ----------------------------------------------------------------------------
// The bands are laid twice side by side along the bottom of the view, so they repeat every 100
// pixels; they cover the party's own square, from under the eye to just before its front wall.
Canvas makeWater(int h) {
    Canvas c(100, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 100; ++x) {
            float depth = (y + 0.5f) / 36.f;  // 0 far .. 1 near
            float sq = 1.0f + depth * 3.0f;   // ripples grow towards the eye
            float n = periodicFbm(x / 100.f * 6, y / sq * 0.9f, 6, 1000, 301, 4);
            float n2 = periodicFbm(x / 100.f * 12, y / sq * 1.8f + 3, 12, 1000, 302, 3);
            Rgb deep = hex(0x0d2a4a), mid = hex(0x245a88), hi = hex(0x9cc8e8);
            float w = std::sin((n * 6 + y / sq * 1.3f) * 3.14159f) * 0.5f + 0.5f;
            Rgb col = mix(deep, mid, 0.3f + 0.5f * w * (0.4f + 0.6f * depth));
            if (n2 > 0.66f) col = mix(col, hi, (n2 - 0.66f) * 2.4f * (0.3f + 0.7f * depth));
            col = col * (0.55f + 0.55f * depth);
            if (y < 2) col = mix(col, hex(0x8ab4d4), 0.5f - 0.2f * y);  // the bright rim where it meets the floor
            c.at(x, y) = col;
        }
    return c;
}

Canvas makeQuicksand(int h) {
    Canvas c(100, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 100; ++x) {
            float depth = (y + 0.5f) / 36.f;
            float sq = 1.0f + depth * 2.5f;
            float n = periodicFbm(x / 100.f * 5, y / sq * 0.7f, 5, 1000, 401, 5);
            float swirl = std::sin((x / 100.f * 6.28318f * 3) + n * 9 + y / sq) * 0.5f + 0.5f;
            Rgb a = hex(0x7c6236), b = hex(0xb8995c), d = hex(0x4e3c20);
            Rgb col = mix(a, b, 0.25f + 0.55f * swirl * n);
            if (std::fabs(swirl - 0.5f) < 0.05f) col = mix(col, d, 0.6f);
            float grit = rand01(x, y, 402);
            col = col * (0.88f + 0.2f * grit) * (0.55f + 0.5f * depth);
            if (y < 2) col = col * (0.7f + 0.15f * y);
            c.at(x, y) = col;
        }
    return c;
}

Canvas makeLava(int h) {
    Canvas c(100, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 100; ++x) {
            float depth = (y + 0.5f) / 36.f;
            float sq = 1.0f + depth * 2.5f;
            float n = periodicFbm(x / 100.f * 6, y / sq * 0.9f, 6, 1000, 501, 5);
            float cells = periodicFbm(x / 100.f * 12, y / sq * 1.8f + 7, 12, 1000, 502, 4);
            // dark cooling plates floating on the melt, with glowing seams between them
            float plate = smooth(0.5f, 0.58f, cells);
            Rgb melt = mix(hex(0xe03408), hex(0xffd050), smooth(0.35f, 0.8f, n));
            Rgb crust = mix(hex(0x3a1208), hex(0x6a2410), n) * (0.85f + 0.3f * rand01(x, y, 503));
            Rgb col = mix(melt, crust, plate * 0.9f);
            float seam = std::fabs(cells - 0.54f);
            if (seam < 0.025f) col = mix(col, hex(0xffb030), 0.6f * (1 - seam / 0.025f));
            col = col * (0.7f + 0.35f * depth);
            if (y < 2) col = col * (0.75f + 0.12f * y);
            c.at(x, y) = col;
        }
    return c;
}

Canvas makeFog() {
    Canvas c(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            float n = periodicFbm(x / 100.f * 4, y / 100.f * 4, 4, 4, 601, 5);
            float m = periodicFbm(x / 100.f * 2 + 3, y / 100.f * 2, 2, 2, 602, 3);
            Rgb a = hex(0x5c6470), b = hex(0xb4bcc4);
            Rgb col = mix(a, b, clamp01(0.2f + n * 0.9f * (0.6f + 0.6f * m)));
            col = col * (0.96f + 0.08f * rand01(x, y, 603));
            c.at(x, y) = col;
        }
    return c;
}

// The column of the open view's left half that column x of graphic 107 shows.
int openColumn(int x) {
    if (x >= 100) return 49 - (x - 100) % 50;  // 100-149 and 150-199 mirror 0-49
    if (x >= 75) return 149 - x;               // 50-99 mirror themselves about 74.5
    return x;
}

}  // namespace

void makeViewSheets(PictureSet& out) {
    Texture stone = makeStone(1997);
    Light light;

    // ---- the wall strip ---------------------------------------------------------------------
    static const std::vector<std::vector<int>> halves = {
        {4},     {4, 11},    {4, 11, 7}, {4, 15}, {4, 15, 7}, {4, 7},     {1},    {1, 11}, {1, 11, 7},
        {1, 15}, {1, 15, 7}, {1, 7},     {7},     {6, 7},     {6, 7},     {2, 1}, {2, 4},  {2},
        {2, 9},  {11},       {11, 9},    {11, 7}, {11, 9, 7}, {11, 9, 7}, {6},
    };
    QImage strip(2500, 400, QImage::Format_RGB32);
    std::vector<std::thread> workers;
    std::vector<Canvas> lefts(halves.size());
    for (size_t t = 0; t < 5; ++t)
        workers.emplace_back([&, t] {
            for (size_t n = t; n < halves.size(); n += 5) {
                Scene sc;
                sc.stone = &stone;
                sc.light = light;
                for (int s : halves[n]) sc.walls.push_back(*slotWall(s));
                lefts[n] = renderView(sc, 0, 0, 100, 200);
            }
        });
    for (auto& w : workers) w.join();
    workers.clear();
    for (size_t n = 0; n < halves.size(); ++n) {
        int x0 = int(n) * 100;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 100; ++x) {
                QRgb c = toQRgb(lefts[n].at(x, y));
                strip.setPixel(x0 + x, 200 + y, c);  // left-half form
                strip.setPixel(x0 + 99 - x, y, c);   // right-half form, mirrored
            }
    }
    // The dither pattern is laid over the left forms only; the right forms are their exact mirror.
    out["100"] = {strip, PaletteGroup::Shared, Dither::Ordered, 16.0, [](QImage& img) {
                      for (int n = 0; n < 25; ++n)
                          for (int y = 0; y < 200; ++y) {
                              const uchar* left = img.constScanLine(200 + y) + n * 100;
                              uchar* right = img.scanLine(y) + n * 100;
                              for (int x = 0; x < 100; ++x) right[99 - x] = left[x];
                          }
                  }};

    // ---- the open view ----------------------------------------------------------------------
    Scene open;
    open.stone = &stone;
    open.light = light;
    // Laid out as the game cuts it: x 0-99 the left half, x 50-149 the right half (its mirror), so
    // x 50-99 is symmetric in itself and x 100-149 mirrors x 0-49; x 150-199 repeats x 100-149.
    Canvas openLeft = renderView(open, 0, 0, 100, 200);
    Canvas openSheet(200, 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) openSheet.at(x, y) = openLeft.at(openColumn(x), y);
    out["107"] = {openSheet.toImage(), PaletteGroup::Shared, Dither::Ordered, 2.0, [](QImage& img) {
                      for (int y = 0; y < 200; ++y) {
                          uchar* row = img.scanLine(y);
                          for (int x = 0; x < 200; ++x) row[x] = row[openColumn(x)];
                      }
                  }};

    // ---- door sprites and masks -------------------------------------------------------------
    QImage doors(400, 158, QImage::Format_RGB32);
    QImage masks(400, 158, QImage::Format_RGB32);
    doors.fill(qRgb(0, 0, 0));
    masks.fill(qRgb(255, 255, 255));
    auto front = [&](FrontDoor d) { return [d, &light](float x, float y) { return sampleFront(d, x, y, light); }; };
    auto side = [&](SideDoor d) { return [d, &light](float x, float y) { return sampleSide(d, x, y, light); }; };
    const float half = kFocal * 0.5f;
    const FrontDoor nearCentre{60, 140, 60, 166, kZ1, false};
    const FrontDoor farCentre{82, 118, 80, 136, kZ2, false};
    std::vector<SpriteSpec> sprites = {
        // 1: the side walls of the party's square
        {0, 22, 158, 0, 42, side({-0.5f, kNear + 0.19f, kNear + 0.81f, 0.28f})},
        {200, 22, 158, 178, 42, side({0.5f, kNear + 0.19f, kNear + 0.81f, 0.28f})},
        // 2: the front walls of the squares left and right, one wall width beside the centre door
        {22, 10, 106, 0, 60, front({-70, 10, 60, 166, kZ1, false})},
        {222, 10, 106, 190, 60, front({190, 270, 60, 166, kZ1, true})},
        // 3: the front wall of the party's square
        {32, 80, 106, 60, 60, front(nearCentre)},
        // 4 and 5: the door of the wall ahead and to the side, seen past a nearer wall
        {112, 20, 56, 12, 77, front({12, 48, 77, 133, kZ2, false})},
        {312, 20, 56, 168, 77, front({152, 188, 77, 133, kZ2, true})},
        {132, 14, 56, 34, 77, front({12, 48, 77, 133, kZ2, false})},
        {332, 14, 56, 150, 77, front({152, 188, 77, 133, kZ2, true})},
        // 6 (and 8, which borrows the left sprite): the door of a wall two squares away
        {146, 36, 56, 82, 80, front(farCentre)},
        {346, 36, 56, 152, 77, front({152, 188, 77, 133, kZ2, true})},
        // 7: the side walls of the square ahead
        {182, 18, 104, 37, 58, side({-0.5f, half / 63.f, half / 45.f, 0.3077f})},
        {382, 18, 104, 143, 58, side({0.5f, half / 61.f, half / 43.f, 0.3077f})},
    };
    for (const auto& sp : sprites) drawSprite(sp, doors, masks);
    out["103"] = {doors, PaletteGroup::Shared, Dither::None, 3.0};
    out["110"] = {masks, PaletteGroup::Shared, Dither::None, 0.05};

    // ---- fog and floor bands ----------------------------------------------------------------
    out["106"] = {makeFog().toImage(), PaletteGroup::Shared, Dither::Ordered, 1.0};
    out["104"] = {makeWater(40).toImage(), PaletteGroup::Shared, Dither::Ordered, 1.0};
    out["105"] = {makeQuicksand(36).toImage(), PaletteGroup::Shared, Dither::Ordered, 1.0};
    out["111"] = {makeLava(40).toImage(), PaletteGroup::Shared, Dither::Ordered, 1.0};

    // ---- two pictures the game never asks for -----------------------------------------------
    Canvas sample(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) sample.at(x, y) = stone.sample(x / 100.f, y / 100.f) * 0.9f;
    out["109"] = {sample.toImage(), PaletteGroup::Shared, Dither::Ordered, 0.1};
    Canvas banner(270, 45);
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 270; ++x) banner.at(x, y) = stone.sample(x / 90.f, y / 90.f + 0.1f) * 0.8f;
    out["102"] = {banner.toImage(), PaletteGroup::Shared, Dither::Ordered, 0.1};
}

}  // namespace artgen
