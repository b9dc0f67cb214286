// The painted backdrops behind portraits and monsters.
#include "art.h"

#include <stdexcept>

namespace artgen {

// Paints, pixel by pixel, the grounds that figures are later set on: a stone arch of 230x230 for
// portraits and a wall-and-floor scene of 150x150 for monsters. Noise gives the texture, and
// distance from a bright spot gives the light. monsterBackdrop and backdropLight both read their
// settings from lookOf, so a figure tinted by backdropLight for the same kind matches the scene
// behind it. shadow darkens a finished image in place and therefore has to run before the figure
// is drawn over it.
QImage portraitBackdrop(int n) {
    // painted sky or hall behind the figure, a stone arch around it
    static const unsigned tones[][2] = {{0x6a4a7a, 0x1c1428}, {0x4a6a8a, 0x121c2a}, {0x8a6a3a, 0x2a1a0c},
                                        {0x4a7a5a, 0x102018}, {0x8a4a3a, 0x2a100c}, {0x5a5a7a, 0x16161e}};
    // The number picks the tone pair by remainder, so 1 and 7 share one; it must not be negative,
    // because % keeps the sign.
    const auto& t = tones[n % 6];
    Canvas c(230, 230);
    for (int y = 0; y < 230; ++y)
        for (int x = 0; x < 230; ++x) {
            float dx = (x - 115) / 150.f, dy = (y - 90) / 150.f;
            // Full light at (115, 90), falling to zero 150 pixels away; the clamp keeps the far
            // corners from going negative.
            float k = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            float brush = fbm(x / 22.f, y / 9.f, 900 + n, 4);
            Rgb col = mix(hex(t[1]), hex(t[0]), clamp01(k * 1.2f + (brush - 0.5f) * 0.35f));
            // floor
            if (y > 196) col = mix(hex(0x2a2420), hex(0x4a4036), fbm(x / 12.f, y / 4.f, 910, 3)) * (0.7f + 0.4f * k);
            // arch: stone frame inside the picture edge, round at the top
            float ax = std::fabs(x - 114.5f), ay = y;
            float archR = 100;
            // Below row 104 the frame has straight sides; above it, a half circle around (114.5,
            // 104) closes the top at row 4. The inner test is the same shape 9 pixels smaller, so
            // the stone band lies between the two.
            bool inside = (ay >= 104 && ax <= archR) || (std::hypot(ax, ay - 104) <= archR);
            bool inner = (ay >= 104 && ax <= archR - 9) || (std::hypot(ax, ay - 104) <= archR - 9);
            if (!inner) {
                float s = fbm(x / 7.f, y / 7.f, 920, 3);
                Rgb stone = mix(hex(0x4a443c), hex(0x8a8274), s);
                // Not inner also covers what lies beyond the frame; darkening that part sets the
                // band off from it.
                if (!inside) stone = stone * 0.75f;
                else stone = stone * 1.05f;
                col = stone;
            }
            // The distance is taken from the arch's centre, so this dark line follows the round
            // edge and ends shortly below row 104.
            if (inside && !inner && std::fabs(std::hypot(ax, ay - 104) - (archR - 9)) < 1.2f) col = hex(0x1c1814);
            c.at(x, y) = col;
        }
    return c.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Darkens an ellipse, strongest in the middle and fading to nothing at the rim, so no edge shows.
// With strength 0.55 the centre keeps 45% of its colour; halfway out d is 0.25 and 59% is left.
// Both radii must be above zero.
void shadow(QImage& canvas, float cx, float cy, float rx, float ry, float strength) {
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = dx * dx + dy * dy;
            if (d >= 1) continue;
            float k = 1 - strength * (1 - d);
            QRgb c = canvas.pixel(x, y);
            // qRgb writes full alpha, so the canvas should be opaque already.
            canvas.setPixel(x, y, qRgb(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k)));
        }
}

namespace {

struct Look {
    unsigned wallDark, wallLight, floorDark, floorLight;
    // A factor for each channel; values above 1 brighten.
    Rgb light;      // colour of the light on the scene
    // In rows of the 150-row picture; it must stay below 150, since the floor's depth divides by
    // what is left.
    float horizon;  // where the wall meets the floor
    bool blocks;    // dressed stone (or natural rock)
};

Look lookOf(const std::string& kind) {
    if (kind == "dungeon") return {0x262630, 0x3a3834, 0x2a241e, 0x4a4034, {1.0f, 0.95f, 0.86f}, 108, true};
    if (kind == "crypt") return {0x1a1e2a, 0x343a48, 0x1e2228, 0x3a404a, {0.82f, 0.9f, 1.05f}, 104, true};
    if (kind == "water") return {0x1c2226, 0x363c3c, 0x0e2a36, 0x2a6272, {0.86f, 0.96f, 1.02f}, 78, false};
    if (kind == "swamp") return {0x1c2218, 0x363a26, 0x1e2a16, 0x46502a, {0.92f, 1.0f, 0.84f}, 92, false};
    if (kind == "fire") return {0x2a1410, 0x5a2a18, 0x201410, 0x4a2a1a, {1.1f, 0.86f, 0.68f}, 104, false};
    // A misspelt kind stops the run instead of getting a default scene.
    throw std::runtime_error("unknown backdrop " + kind);
}

}  // namespace

Rgb backdropLight(const std::string& kind) { return lookOf(kind).light; }

// The number only varies the wall's noise, so monsters with the same kind share a floor. In a
// dungeon, 500 and 505 even get the same wall.
QImage monsterBackdrop(int n, const std::string& kind) {
    const Look lk = lookOf(kind);
    const float hz = lk.horizon;
    Canvas c(150, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x) {
            Rgb col;
            if (y < hz) {
                float wall = fbm(x / 18.f, y / 18.f, 700 + n % 5, 4);
                col = mix(hex(lk.wallDark), hex(lk.wallLight), wall);
                if (lk.blocks) {
                    float course = std::fmod(float(y), 25.f);
                    // Odd courses shift by 18 to break the joints: in rows 0 to 24 they start at x
                    // 0, 37 and 74, in the next course at 19 and 56.
                    float xs = std::fmod(x + (y / 25 % 2) * 18.f, 37.f);
                    if (course < 1.2f || xs < 1.2f) col = col * 0.6f;
                } else {
                    // rough rock: cracks along the noise's ridges
                    float ridge = std::fabs(fbm(x / 11.f, y / 15.f, 730 + n % 3, 3) - 0.5f);
                    if (ridge < 0.025f) col = col * 0.55f;
                }
            } else {
                float depth = (y - hz) / (150 - hz);
                if (kind == "water") {
                    // The division by depth packs the waves tightly near the horizon and spreads
                    // them toward the viewer; the added 0.3 keeps it finite at depth 0.
                    float ripple =
                        0.5f + 0.5f * std::sin(x * 0.12f + 40 / (depth + 0.3f) + 5 * fbm(x / 14.f, y / 4.f, 740, 3));
                    col = mix(hex(lk.floorDark), hex(lk.floorLight), 0.25f + 0.5f * ripple * (1 - depth * 0.5f));
                } else if (kind == "swamp") {
                    float mud = fbm(x / 9.f, y / 3.5f, 750, 4);
                    col = mix(hex(lk.floorDark), hex(lk.floorLight), mud);
                    if (mud > 0.62f) col = mix(col, hex(0x2c4a44), 0.5f);  // pools of standing water
                } else if (kind == "fire") {
                    float rock = fbm(x / 8.f, y / 3.f, 760, 4);
                    col = mix(hex(lk.floorDark), hex(lk.floorLight), rock);
                    float seam = std::fabs(fbm(x / 10.f, y / 4.f, 770, 3) - 0.5f);
                    // The glow runs from yellow in the middle of a seam to red at its rim.
                    if (seam < 0.03f) col = mix(hex(0xffa030), hex(0xff5010), seam / 0.03f);
                } else {
                    col = mix(hex(lk.floorDark), hex(lk.floorLight), fbm(x / 10.f, y / 4.f, 710, 3));
                }
            }
            if (y >= hz && y < hz + 2 && kind != "water") col = col * 0.5f;
            // light from the viewer (fire lights from below)
            float dx = (x - 75) / 95.f, dy = (y - (kind == "fire" ? 130.f : 95.f)) / 95.f;
            // 1.15 at the light's centre and 0.35 at 95 pixels from it; the minimum of 0.25 below
            // keeps the corners readable.
            float light = 1.15f - 0.8f * std::sqrt(dx * dx + dy * dy);
            c.at(x, y) = col * lk.light * std::max(0.25f, light);
        }
    return c.toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace artgen
