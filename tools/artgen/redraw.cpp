// Redrawing small sprites in the manner of the painted pictures: tiles cut from the atlases lose
// their hard black outlines and stair-stepped edges, are enlarged smoothly, shaded as round forms
// under one light and brought to the painted pictures' calmer colours; painted icons are lifted
// from their dark grounds. Monsters and items from tiles then sit beside the painted ones.
#include "art.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace artgen {

namespace {

float luma(QRgb c) { return (0.3f * qRed(c) + 0.59f * qGreen(c) + 0.11f * qBlue(c)) / 255.f; }
bool solidAt(const QImage& img, int x, int y) {
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qAlpha(img.pixel(x, y)) > 24;
}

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

// The outline of pixel art is near-black pixels along the silhouette; painted figures have none,
// only a darker rim of their own colour. Inner black lines soften the same way, less.
QImage softenOutline(const QImage& src) {
    QImage out = src.copy();
    const int W = src.width(), H = src.height();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb c = src.pixel(x, y);
            if (qAlpha(c) <= 24 || luma(c) > 0.16f) continue;
            bool edge = false;
            float r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!dx && !dy) continue;
                    if (!solidAt(src, x + dx, y + dy)) {
                        edge = true;
                        continue;
                    }
                    const QRgb o = src.pixel(x + dx, y + dy);
                    if (luma(o) <= 0.16f) continue;
                    r += qRed(o);
                    g += qGreen(o);
                    b += qBlue(o);
                    n += 1;
                }
            if (n == 0) {
                // a run of outline: look one pixel further in for the colour it borders
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        if (!solidAt(src, x + dx, y + dy)) continue;
                        const QRgb o = src.pixel(x + dx, y + dy);
                        if (luma(o) <= 0.16f) continue;
                        r += qRed(o);
                        g += qGreen(o);
                        b += qBlue(o);
                        n += 1;
                    }
            }
            if (n == 0) continue;
            const float k = edge ? 0.42f : 0.6f, keep = edge ? 0.25f : 0.45f;
            Rgb want = Rgb(r / n, g / n, b / n) * (k / 255.f);
            Rgb got = mix(want, fromQRgb(c), keep);
            out.setPixel(x, y, qRgba(toByte(got.r), toByte(got.g), toByte(got.b), edge ? 205 : qAlpha(c)));
        }
    return out;
}

// A box blur of a float map, repeated: close to a Gaussian.
void blurMap(std::vector<float>& m, int W, int H, int radius, int passes) {
    if (radius < 1) return;
    std::vector<float> tmp(m.size());
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < H; ++y) {
            float acc = 0;
            int n = 0;
            for (int x = -radius; x < W; ++x) {
                if (x + radius < W) {
                    acc += m[size_t(y) * W + x + radius];
                    ++n;
                }
                if (x - radius - 1 >= 0) {
                    acc -= m[size_t(y) * W + x - radius - 1];
                    --n;
                }
                if (x >= 0) tmp[size_t(y) * W + x] = acc / float(std::max(n, 1));
            }
        }
        for (int x = 0; x < W; ++x) {
            float acc = 0;
            int n = 0;
            for (int y = -radius; y < H; ++y) {
                if (y + radius < H) {
                    acc += tmp[size_t(y + radius) * W + x];
                    ++n;
                }
                if (y - radius - 1 >= 0) {
                    acc -= tmp[size_t(y - radius - 1) * W + x];
                    --n;
                }
                if (y >= 0) m[size_t(y) * W + x] = acc / float(std::max(n, 1));
            }
        }
    }
}

// Repaints an enlarged sprite: a blur takes the pixel grid and the dithered shading into smooth
// gradients, and the difference to a wider blur gives the forms their definition back, as a
// painter's soft edges do. The silhouette is blurred wider (its stair steps round off) and then
// tightened, so it is smooth but not hazy.
void repaint(QImage& img, int radius, float detail, int edgeRadius) {
    const int W = img.width(), H = img.height();
    std::vector<float> ch[4];
    for (auto& c : ch) c.resize(size_t(W) * H);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t(y) * W + x;
            ch[0][i] = qRed(line[x]);
            ch[1][i] = qGreen(line[x]);
            ch[2][i] = qBlue(line[x]);
            ch[3][i] = qAlpha(line[x]);
        }
    }
    std::vector<float> fine[4] = {ch[0], ch[1], ch[2], ch[3]};
    std::vector<float> wide[4] = {ch[0], ch[1], ch[2], ch[3]};
    for (int c = 0; c < 4; ++c) {
        blurMap(fine[c], W, H, radius, 2);
        blurMap(wide[c], W, H, radius * 3, 2);
    }
    std::vector<float> edge = ch[3];
    blurMap(edge, W, H, edgeRadius, 2);
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t(y) * W + x;
            const float a = std::clamp((edge[i] - 128.f) * 2.2f + 128.f, 0.f, 255.f);
            float v[3];
            for (int c = 0; c < 3; ++c) {
                // premultiplied: compare colours, not colour times coverage
                const float f = fine[3][i] > 0 ? fine[c][i] / fine[3][i] : 0,
                            w = wide[3][i] > 0 ? wide[c][i] / wide[3][i] : 0;
                v[c] = std::clamp(f + (f - w) * detail, 0.f, 1.f) * a;
            }
            line[x] = qRgba(int(v[0]), int(v[1]), int(v[2]), int(a));
        }
    }
}

// Smooths colours within regions and keeps their borders (a bilateral filter): the dithered and
// banded shading of pixel art becomes gradients, and the edges between parts stay sharp.
void smoothRegions(QImage& img, int radius, float tonal) {
    const int W = img.width(), H = img.height();
    const QImage src = img.copy();
    const float spatial = 2.f * (radius * 0.6f) * (radius * 0.6f), range = 2.f * tonal * tonal;
    std::vector<float> kernel;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) kernel.push_back(std::exp(-(dx * dx + dy * dy) / spatial));
    for (int y = 0; y < H; ++y) {
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const QRgb c = src.pixel(x, y);
            const int a = qAlpha(c);
            if (a < 8) continue;
            const float cr = qRed(c) / float(a), cg = qGreen(c) / float(a), cb = qBlue(c) / float(a);
            float sr = 0, sg = 0, sb = 0, sw = 0;
            size_t k = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx, ++k) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= W || yy >= H) continue;
                    const QRgb o = src.pixel(xx, yy);
                    const int oa = qAlpha(o);
                    if (oa < 8) continue;
                    const float r = qRed(o) / float(oa), g = qGreen(o) / float(oa), b = qBlue(o) / float(oa);
                    const float d = (r - cr) * (r - cr) + (g - cg) * (g - cg) + (b - cb) * (b - cb);
                    const float w = kernel[k] * std::exp(-d / range) * (oa / 255.f);
                    sr += r * w;
                    sg += g * w;
                    sb += b * w;
                    sw += w;
                }
            if (sw <= 0) continue;
            out[x] = qRgba(toByte(sr / sw * a / 255.f), toByte(sg / sw * a / 255.f), toByte(sb / sw * a / 255.f), a);
        }
    }
}

}  // namespace

QImage cutTile(const QImage& sheet, const QRect& r) {
    QImage sub = sheet.copy(r).convertToFormat(QImage::Format_ARGB32);
    const int W = sub.width(), H = sub.height();
    // The atlases bake a drop shadow under each tile (translucent black): our pictures draw their own.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const QRgb c = sub.pixel(x, y);
            if (qAlpha(c) < 235 && std::max({qRed(c), qGreen(c), qBlue(c)}) < 24) sub.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    std::vector<int> label(size_t(W) * H, -1);
    struct Part {
        int size = 0;
        bool border = false;
    };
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
                // near the rectangle's edge: a piece of a neighbour the rectangle reaches into
                if (px <= 1 || py <= 1 || px >= W - 2 || py >= H - 2) parts[size_t(id)].border = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                        size_t q = size_t(ny) * W + nx;
                        if (label[q] < 0 && solid(nx, ny)) {
                            label[q] = id;
                            stack.push_back(int(q));
                        }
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
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    if (x1 < 0) return {};
    return sub.copy(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

QImage keyIcon(const QImage& icon) {
    QImage img = icon.convertToFormat(QImage::Format_ARGB32);
    // Icons with a transparent ground need nothing; framed ones lose their frame and their dark
    // ground, flooded in from the edge, with a soft fringe where the ground meets the object.
    const QRect all = opaqueBounds(img);
    if (all.isNull()) return img;
    const int frame = 4;
    bool framed = all.width() > 4 * frame && all.height() > 4 * frame;
    for (int i = frame; i < all.height() - frame && framed; ++i)
        framed = qAlpha(img.pixel(all.left() + frame, all.top() + i)) == 255;
    if (!framed) return img.copy(all);
    img = img.copy(all.adjusted(frame, frame, -frame, -frame));
    const int W = img.width(), H = img.height();
    auto dark = [&](int x, int y) {
        return std::max({qRed(img.pixel(x, y)), qGreen(img.pixel(x, y)), qBlue(img.pixel(x, y))}) < 44;
    };
    std::vector<uint8_t> ground(size_t(W) * H, 0);
    std::vector<int> stack;
    for (int x = 0; x < W; ++x) stack.insert(stack.end(), {x, x + (H - 1) * W});
    for (int y = 0; y < H; ++y) stack.insert(stack.end(), {y * W, y * W + W - 1});
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        const int x = p % W, y = p / W;
        if (ground[size_t(p)] || !dark(x, y)) continue;
        ground[size_t(p)] = 1;
        if (x > 0) stack.push_back(p - 1);
        if (x < W - 1) stack.push_back(p + 1);
        if (y > 0) stack.push_back(p - W);
        if (y < H - 1) stack.push_back(p + W);
    }
    // Enclosed pockets of the ground (the hole of a ring) are ground too: near-black runs of some size.
    std::vector<uint8_t> seen(ground);
    for (int start = 0; start < W * H; ++start) {
        if (seen[size_t(start)] ||
            std::max({qRed(img.pixel(start % W, start / W)), qGreen(img.pixel(start % W, start / W)),
                      qBlue(img.pixel(start % W, start / W))}) >= 24)
            continue;
        std::vector<int> pocket, todo{start};
        seen[size_t(start)] = 1;
        while (!todo.empty()) {
            const int p = todo.back();
            todo.pop_back();
            pocket.push_back(p);
            const int x = p % W, y = p / W;
            for (int q : {x > 0 ? p - 1 : -1, x < W - 1 ? p + 1 : -1, y > 0 ? p - W : -1, y < H - 1 ? p + W : -1}) {
                if (q < 0 || seen[size_t(q)]) continue;
                const QRgb c = img.pixel(q % W, q / W);
                if (std::max({qRed(c), qGreen(c), qBlue(c)}) >= 24) continue;
                seen[size_t(q)] = 1;
                todo.push_back(q);
            }
        }
        if (pocket.size() >= 30)
            for (int p : pocket) ground[size_t(p)] = 1;
    }
    std::vector<float> alpha(size_t(W) * H);
    for (size_t i = 0; i < alpha.size(); ++i) alpha[i] = ground[i] ? 0.f : 1.f;
    blurMap(alpha, W, H, 1, 1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const size_t i = size_t(y) * W + x;
            const float a = ground[i] ? alpha[i] * 0.6f : std::max(alpha[i], 0.75f);
            const QRgb c = img.pixel(x, y);
            img.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), toByte(a)));
        }
    const QRect b = opaqueBounds(img);
    return b.isNull() ? img : img.copy(b);
}

QImage redrawSprite(const QImage& sprite, const Redraw& how) {
    QImage src = sprite.convertToFormat(QImage::Format_ARGB32);
    if (src.isNull()) return src;
    const float big = float(std::max(src.width(), src.height()));
    const float scale = how.longSide / big;
    QImage up = src;
    if (how.pixelArt) {
        up = softenOutline(src);
        if (scale > 1.4f) up = scale2x(up);
        if (scale > 2.8f) up = scale2x(up);
    }
    const int W = std::max(1, int(std::lround(src.width() * scale))),
              H = std::max(1, int(std::lround(src.height() * scale)));
    QImage fig = up.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                     .scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (how.pixelArt) {
        smoothRegions(fig, std::max(1, int(std::lround(scale * 0.75f))), 0.16f);
        repaint(fig, std::max(1, int(std::lround(scale * 0.22f))), 0.5f, std::max(1, int(std::lround(scale * 0.45f))));
    }

    // Shading: the silhouette, blurred, stands for the form's height; its slope faces the light
    // (from above left, in front) or away from it.
    std::vector<float> height(size_t(W) * H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) height[size_t(y) * W + x] = qAlpha(fig.pixel(x, y)) / 255.f;
    const int r = std::max(1, int(std::max(W, H) * 0.05f));
    blurMap(height, W, H, r, 3);
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    for (int y = 0; y < H; ++y) {
        auto* line = reinterpret_cast<QRgb*>(fig.scanLine(y));
        for (int x = 0; x < W; ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a == 0) continue;
            auto hAt = [&](int xx, int yy) {
                return height[size_t(std::clamp(yy, 0, H - 1)) * W + std::clamp(xx, 0, W - 1)];
            };
            const float gx = (hAt(x + 1, y) - hAt(x - 1, y)) * r * 1.6f,
                        gy = (hAt(x, y + 1) - hAt(x, y - 1)) * r * 1.6f;
            const float n = std::sqrt(gx * gx + gy * gy + 1);
            const float lambert = std::clamp((-gx * lx - gy * ly + lz) / n, 0.f, 1.f);
            const float fall = 1.06f - 0.22f * (float(y) / H);  // the lower part of the form in its own shade
            const float k = 1 + ((0.7f + 0.45f * lambert) * fall - 1) * how.shading;
            // colours of the painted pictures: a little less saturated, the light's tint
            Rgb v = Rgb(qRed(c), qGreen(c), qBlue(c)) * (1.f / float(a));
            const float grey = 0.3f * v.r + 0.59f * v.g + 0.11f * v.b;
            v = mix(Rgb(grey, grey, grey), v, how.saturation) * how.light * k;
            v = v * 0.94f + Rgb(0.02f, 0.02f, 0.02f);
            const float brush = 0.95f + 0.1f * fbm(x / 4.f, y / 4.f, 4242, 3);
            v = v * brush;
            const float af = a / 255.f;
            line[x] = qRgba(toByte(v.r * af), toByte(v.g * af), toByte(v.b * af), a);
        }
    }
    return fig.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace artgen
