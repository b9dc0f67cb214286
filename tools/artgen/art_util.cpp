/*
 * Supplies the generator with repeatable noise, conversion between float canvases and QImages, and
 * the reduction of truecolour pictures to 8-bit ones. The noise functions build on hash3, so the
 * same coordinates and seed give the same value on every run. For colours, PaletteBuilder gathers
 * weighted histograms in add, build turns them into a palette by median cut and k-means, and
 * Quantizer makes that palette into a lookup table for apply. All pictures of a palette have to be
 * added before build; a finished Quantizer is only read, so several threads can share one.
 */
#include "art.h"

#include <algorithm>
#include <numeric>
#include <thread>

namespace artgen {

// ---- noise ---------------------------------------------------------------------------------
uint32_t hash3(int x, int y, int seed) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on, and gives negative
    // coordinates a defined value too.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float rand01(int x, int y, int seed) { return (hash3(x, y, seed) & 0xffffff) / float(0xffffff); }

static float lerp(float a, float b, float t) { return a + (b - a) * t; }
static float fade(float t) { return t * t * (3 - 2 * t); }

float valueNoise(float x, float y, int seed) {
    // Floor rather than a plain cast keeps the fraction in 0..1 left of the origin: x = -0.25
    // gives cell -1 and fraction 0.75, where truncation would give cell 0 and -0.25.
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = fade(x - xi), fy = fade(y - yi);
    float a = rand01(xi, yi, seed), b = rand01(xi + 1, yi, seed);
    float c = rand01(xi, yi + 1, seed), d = rand01(xi + 1, yi + 1, seed);
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

float fbm(float x, float y, int seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, seed + o * 101);
        norm += amp;
        x *= 2.03f;
        y *= 2.03f;
        amp *= 0.5f;
    }
    // Brings the sum back to 0..1: four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375. At
    // least one octave is required, as none would divide 0 by 0.
    return sum / norm;
}

float periodicNoise(float x, float y, int px, int py, int seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = fade(x - xi), fy = fade(y - yi);
    // In C++ the remainder of a negative number is not positive, so the period is added and the
    // remainder taken again: -1 with period 4 becomes 3. Periods must be positive.
    auto w = [](int v, int p) { return ((v % p) + p) % p; };
    float a = rand01(w(xi, px), w(yi, py), seed), b = rand01(w(xi + 1, px), w(yi, py), seed);
    float c = rand01(w(xi, px), w(yi + 1, py), seed), d = rand01(w(xi + 1, px), w(yi + 1, py), seed);
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

float periodicFbm(float x, float y, int px, int py, int seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * periodicNoise(x, y, px, py, seed + o * 101);
        norm += amp;
        // The factor has to be exactly 2, unlike the 2.03 in fbm, and the periods double with it,
        // so that each octave still repeats over the caller's original tile.
        x *= 2;
        y *= 2;
        px *= 2;
        py *= 2;
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---- canvas --------------------------------------------------------------------------------
QImage Canvas::toImage() const {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x) line[x] = toQRgb(at(x, y));
    }
    return img;
}

Canvas Canvas::fromImage(const QImage& src) {
    QImage img = src.convertToFormat(QImage::Format_RGB32);
    Canvas c(img.width(), img.height());
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) c.at(x, y) = fromQRgb(img.pixel(x, y));
    return c;
}

// ---- palettes ------------------------------------------------------------------------------
const std::vector<QRgb> kFixedShared = {
    qRgb(0, 0, 0),       qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(192, 192, 192), qRgb(96, 96, 96),
    qRgb(224, 224, 224), qRgb(176, 112, 48),  qRgb(240, 200, 64),  qRgb(255, 255, 96),  qRgb(64, 128, 255),
    qRgb(32, 64, 176),   qRgb(224, 48, 32),   qRgb(255, 128, 32),  qRgb(192, 64, 224),  qRgb(48, 200, 64),
    qRgb(64, 224, 224),  qRgb(200, 176, 96),  qRgb(160, 64, 64),
};

// Histogram bins: 6 bits per channel on a square-root scale, so dark shades (most of the dungeon)
// are told apart as finely as the eye tells them apart.
static int binLevel(int v) {
    static const std::array<uint8_t, 256> table = [] {
        std::array<uint8_t, 256> t{};
        // 255 would reach level 64, which needs a seventh bit, so it is capped at 63. The dark
        // values 0, 1, 2 and 3 get the separate levels 0, 4, 5 and 6, while 248 to 255 share level
        // 63.
        for (int i = 0; i < 256; ++i) t[size_t(i)] = uint8_t(std::min(63.0, std::sqrt(i / 255.0) * 64));
        return t;
    }();
    return table[size_t(v)];
}
static int binOf(QRgb c) { return (binLevel(qRed(c)) << 12) | (binLevel(qGreen(c)) << 6) | binLevel(qBlue(c)); }

void PaletteBuilder::add(const QImage& src, double weight) {
    QImage img = src.convertToFormat(QImage::Format_ARGB32);
    // The weight is spread over the whole frame, so a picture's size does not change its pull.
    // Transparent pixels count here though they add nothing: a sprite covering a quarter of its
    // frame pulls with a quarter of its weight.
    const double per = weight / std::max(1, img.width() * img.height());
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = line[x];
            if (qAlpha(c) < 128) continue;
            int b = binOf(c);
            w_[b] += per;
            r_[b] += per * qRed(c);
            g_[b] += per * qGreen(c);
            b_[b] += per * qBlue(c);
        }
    }
}

namespace {
// One occupied histogram bin. r, g and b are weighted sums, not colours; channel divides them by
// w, which must be above zero.
struct Bin {
    double w, r, g, b;
};
struct Box {
    std::vector<int> bins;
    double w = 0, score = 0;
    int axis = 0;
};
double channel(const Bin& b, int axis) { return axis == 0 ? b.r / b.w : axis == 1 ? b.g / b.w : b.b / b.w; }
// Scores what a split would gain: the weighted variance of the channels times the box's weight.
// Two bins of weight 1 that differ only in green, 0 and 100, have variance 5000 - 2500 = 2500, so
// the score is 2500 * 1.2 * 2 = 6000 and the axis is green.
void measure(Box& box, const std::vector<Bin>& bins) {
    double w = 0, s[3] = {0, 0, 0}, q[3] = {0, 0, 0};
    for (int i : box.bins) {
        const Bin& b = bins[i];
        w += b.w;
        for (int a = 0; a < 3; ++a) {
            double v = channel(b, a);
            s[a] += b.w * v;
            q[a] += b.w * v * v;
        }
    }
    box.w = w;
    double best = -1;
    const double weight[3] = {1.0, 1.2, 0.8};
    box.score = 0;
    for (int a = 0; a < 3; ++a) {
        double var = w > 0 ? q[a] / w - (s[a] / w) * (s[a] / w) : 0;
        box.score += var * weight[a];
        if (var * weight[a] > best) {
            best = var * weight[a];
            box.axis = a;
        }
    }
    box.score *= w;
    if (box.bins.size() < 2) box.score = 0;
}
// Squared distance with green weighted most and red least. No root is taken, since the callers
// only compare results.
double dist2(double r1, double g1, double b1, double r2, double g2, double b2) {
    double dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}
}  // namespace

Palette PaletteBuilder::build(const std::vector<QRgb>& fixed, int size, bool whiteLast) const {
    std::vector<Bin> bins;
    for (int i = 0; i < kBins; ++i)
        if (w_[i] > 0) bins.push_back({w_[i], r_[i], g_[i], b_[i]});
    const int free = size - int(fixed.size());
    std::vector<Box> boxes(1);
    boxes[0].bins.resize(bins.size());
    std::iota(boxes[0].bins.begin(), boxes[0].bins.end(), 0);
    measure(boxes[0], bins);
    // Median cut: the box with the highest score is split until there is one per free entry, or
    // until no box is left that a split would improve.
    while (int(boxes.size()) < free) {
        auto it =
            std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.score < b.score; });
        if (it->score <= 0) break;
        Box box = std::move(*it);
        boxes.erase(it);
        int axis = box.axis;
        std::sort(box.bins.begin(), box.bins.end(),
                  [&](int a, int b) { return channel(bins[a], axis) < channel(bins[b], axis); });
        // Cuts where half the weight is reached, not half the bins, and leaves at least one bin on
        // each side. With weights 1, 1 and 6 the half, 4, is reached at the third bin, so i + 1 =
        // 3 is clamped to 2 and the heavy bin stands alone.
        double half = box.w / 2, acc = 0;
        size_t cut = 1;
        for (size_t i = 0; i < box.bins.size(); ++i) {
            acc += bins[box.bins[i]].w;
            if (acc >= half) {
                cut = std::clamp<size_t>(i + 1, 1, box.bins.size() - 1);
                break;
            }
        }
        Box a, b;
        a.bins.assign(box.bins.begin(), box.bins.begin() + long(cut));
        b.bins.assign(box.bins.begin() + long(cut), box.bins.end());
        measure(a, bins);
        measure(b, bins);
        boxes.push_back(std::move(a));
        boxes.push_back(std::move(b));
    }
    // Centres, then a few rounds of k-means with the fixed colours held in place.
    std::vector<std::array<double, 3>> centres;
    for (QRgb f : fixed) centres.push_back({double(qRed(f)), double(qGreen(f)), double(qBlue(f))});
    const size_t nFixed = centres.size();
    for (const Box& box : boxes) {
        double r = 0, g = 0, b = 0;
        for (int i : box.bins) {
            r += bins[i].r;
            g += bins[i].g;
            b += bins[i].b;
        }
        if (box.w > 0) centres.push_back({r / box.w, g / box.w, b / box.w});
    }
    for (int round = 0; round < 6; ++round) {
        std::vector<std::array<double, 4>> acc(centres.size(), {0, 0, 0, 0});
        for (const Bin& bin : bins) {
            double r = bin.r / bin.w, g = bin.g / bin.w, b = bin.b / bin.w;
            size_t best = 0;
            double bd = 1e30;
            for (size_t k = 0; k < centres.size(); ++k) {
                double d = dist2(r, g, b, centres[k][0], centres[k][1], centres[k][2]);
                if (d < bd) {
                    bd = d;
                    best = k;
                }
            }
            acc[best][0] += bin.r;
            acc[best][1] += bin.g;
            acc[best][2] += bin.b;
            acc[best][3] += bin.w;
        }
        // Fixed colours have taken their nearest bins but do not move, so the adaptive centres
        // settle on the shades left over. A centre that attracted no bin keeps its place, as its
        // mean would be 0 / 0.
        for (size_t k = nFixed; k < centres.size(); ++k)
            if (acc[k][3] > 0) centres[k] = {acc[k][0] / acc[k][3], acc[k][1] / acc[k][3], acc[k][2] / acc[k][3]};
    }
    Palette pal;
    pal.push_back(fixed.empty() ? qRgb(0, 0, 0) : fixed[0]);
    std::vector<QRgb> rest;
    for (size_t k = nFixed; k < centres.size(); ++k)
        rest.push_back(qRgb(int(centres[k][0] + 0.5), int(centres[k][1] + 0.5), int(centres[k][2] + 0.5)));
    // Adaptive colours in order of brightness, so the table reads as ramps.
    std::sort(rest.begin(), rest.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    for (size_t k = 1; k < fixed.size(); ++k) pal.push_back(fixed[k]);
    const size_t want = size_t(size);
    for (QRgb c : rest) {
        // Keeps one entry back for the white that pads the table. With 18 fixed colours and size
        // 128, 109 adaptive ones fit; the list runs from dark to bright, so the brightest drop out
        // first.
        if (pal.size() >= want - 1) break;
        if (std::find(pal.begin(), pal.end(), c) == pal.end()) pal.push_back(c);
    }
    while (pal.size() < want) pal.push_back(qRgb(255, 255, 255));
    if (whiteLast) {
        // The search skips entry 0, which keeps its place. Entries behind the white move down by
        // one index.
        auto white = std::find(pal.begin() + 1, pal.end(), qRgb(255, 255, 255));
        if (white != pal.end()) {
            pal.erase(white);
            pal.push_back(qRgb(255, 255, 255));
        }
    }
    pal.resize(want);
    return pal;
}

// Precomputes the nearest entry for each of the 64 x 64 x 64 colour cells. Thread t takes red
// levels t, t + 8, t + 16 and so on, so no two threads write the same element and no lock is
// needed. Indices are stored in a byte, which limits a palette to 256 entries.
Quantizer::Quantizer(const Palette& pal) : pal_(pal), lut_(64 * 64 * 64) {
    std::vector<std::thread> workers;
    const int n = 8;
    for (int t = 0; t < n; ++t)
        workers.emplace_back([this, t] {
            // The centre stands for the whole cell: level 10 covers 40 to 43 and is searched as
            // 42.
            for (int r = t; r < 64; r += n)
                for (int g = 0; g < 64; ++g)
                    for (int b = 0; b < 64; ++b)
                        lut_[(r << 12) | (g << 6) | b] = uint8_t(search(r * 4 + 2, g * 4 + 2, b * 4 + 2));
        });
    for (auto& w : workers) w.join();
}

int Quantizer::search(int r, int g, int b) const {
    int best = 0;
    double bd = 1e30;
    for (size_t k = 0; k < pal_.size(); ++k) {
        double d = dist2(r, g, b, qRed(pal_[k]), qGreen(pal_[k]), qBlue(pal_[k]));
        if (d < bd) {
            bd = d;
            best = int(k);
        }
    }
    return best;
}

int Quantizer::nearest(QRgb c) const {
    // Exact palette colours map to themselves (the masks rely on pure black and white).
    for (size_t k = 0; k < pal_.size(); ++k)
        if ((pal_[k] & 0xffffff) == (c & 0xffffff)) return int(k);
    return lut_[((qRed(c) >> 2) << 12) | ((qGreen(c) >> 2) << 6) | (qBlue(c) >> 2)];
}

QImage Quantizer::apply(const QImage& src, Dither dither) const {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Pixels whose alpha is 254 are matched without dithering (flat pixel-art colours).
    QImage rgb = src.convertToFormat(QImage::Format_ARGB32);
    QImage out(rgb.width(), rgb.height(), QImage::Format_Indexed8);
    out.setColorTable(QList<QRgb>(pal_.begin(), pal_.end()));
    std::map<QRgb, int> exact;
    // When a colour occurs twice in the palette, emplace keeps the first index, as nearest does.
    for (size_t k = 0; k < pal_.size(); ++k) exact.emplace(pal_[k] | 0xff000000, int(k));
    if (dither == Dither::Diffusion) {
        const int W = rgb.width(), H = rgb.height();
        std::vector<float> err(size_t(W + 2) * 2 * 3, 0.f);  // two rows of errors, one pixel of margin
        for (int y = 0; y < H; ++y) {
            // The two rows swap roles with the parity of y. next is cleared because it still holds
            // the errors that were used up by the previous row.
            float* cur = &err[size_t(y & 1) * (W + 2) * 3];
            float* next = &err[size_t((y + 1) & 1) * (W + 2) * 3];
            std::fill(next, next + (W + 2) * 3, 0.f);
            auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            uchar* o = out.scanLine(y);
            const bool ltr = (y & 1) == 0;
            for (int i = 0; i < W; ++i) {
                // Odd rows run right to left, so the errors do not all drift one way; dx points at
                // the pixel handled next.
                const int x = ltr ? i : W - 1 - i, dx = ltr ? 1 : -1;
                // The + 1 steps over the margin, which lets pixels at either edge spill error
                // outwards without a bounds check.
                float* e = cur + (x + 1) * 3;
                const float want[3] = {std::clamp(qRed(in[x]) + e[0], 0.f, 255.f),
                                       std::clamp(qGreen(in[x]) + e[1], 0.f, 255.f),
                                       std::clamp(qBlue(in[x]) + e[2], 0.f, 255.f)};
                const int k = lut_[((int(want[0]) >> 2) << 12) | ((int(want[1]) >> 2) << 6) | (int(want[2]) >> 2)];
                o[x] = uchar(k);
                const float got[3] = {float(qRed(pal_[size_t(k)])), float(qGreen(pal_[size_t(k)])),
                                      float(qBlue(pal_[size_t(k)]))};
                for (int c = 0; c < 3; ++c) {
                    // A little less than the whole error, so flat areas do not crawl.
                    const float d = (want[c] - got[c]) * 0.9f;
                    // The four shares add up to 16/16. With 100 wanted and 90 got, d is 9: about
                    // 3.94 goes to the next pixel and 1.69, 2.81 and 0.56 to the row below.
                    cur[(x + 1 + dx) * 3 + c] += d * 7.f / 16.f;
                    next[(x + 1 - dx) * 3 + c] += d * 3.f / 16.f;
                    next[(x + 1) * 3 + c] += d * 5.f / 16.f;
                    next[(x + 1 + dx) * 3 + c] += d * 1.f / 16.f;
                }
            }
        }
        return out;
    }
    for (int y = 0; y < rgb.height(); ++y) {
        auto* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* o = out.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const bool flat = qAlpha(in[x]) == 254;
            QRgb c = in[x] | 0xff000000;
            // Palette colours are stored before the ordered pattern could shift them to a
            // neighbouring entry.
            auto hit = exact.find(c);
            if (hit != exact.end()) {
                o[x] = uchar(hit->second);
                continue;
            }
            int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (dither == Dither::Ordered && !flat) {
                // Turns the matrix value into an offset from -6 to 5: 0 gives -48 / 8 = -6 and 15
                // gives 42 / 8 = 5. All three channels get the same offset, so brightness changes
                // more than hue.
                int d = (bayer[y & 3][x & 3] - 8) * 6 / 8;
                r = std::clamp(r + d, 0, 255);
                g = std::clamp(g + d, 0, 255);
                b = std::clamp(b + d, 0, 255);
            }
            o[x] = lut_[((r >> 2) << 12) | ((g >> 2) << 6) | (b >> 2)];
        }
    }
    return out;
}

}  // namespace artgen
