// Shared pieces of the picture generator: the catalogue, colour helpers, noise and quantization.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ole/catalogue.h"

namespace artgen {

// Which colour table a picture is stored with: the graphic server's palette groups. The pictures
// to make, their sizes and groups are the server's catalogue (ole/catalogue.h).
enum class PaletteGroup { Shared = kgraph::MainPalette, Second = kgraph::CityPalette2, Third = kgraph::CityPalette3 };

// ---- colours -------------------------------------------------------------------------------
struct Rgb {
    float r = 0, g = 0, b = 0;
    Rgb() = default;
    Rgb(float r_, float g_, float b_) : r(r_), g(g_), b(b_) {}
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float k) const { return {r * k, g * k, b * k}; }
    Rgb operator*(const Rgb& o) const { return {r * o.r, g * o.g, b * o.b}; }
};
inline Rgb mix(const Rgb& a, const Rgb& b, float t) { return a + (b - a) * t; }
inline Rgb hex(unsigned v) { return {((v >> 16) & 255) / 255.f, ((v >> 8) & 255) / 255.f, (v & 255) / 255.f}; }
inline int toByte(float v) { return v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.f + 0.5f); }
inline QRgb toQRgb(const Rgb& c) { return qRgb(toByte(c.r), toByte(c.g), toByte(c.b)); }
inline Rgb fromQRgb(QRgb c) { return {qRed(c) / 255.f, qGreen(c) / 255.f, qBlue(c) / 255.f}; }
inline float clamp01(float v) { return v < 0 ? 0 : v > 1 ? 1 : v; }
inline float smooth(float e0, float e1, float x) {
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// ---- noise ---------------------------------------------------------------------------------
uint32_t hash3(int x, int y, int seed);
float rand01(int x, int y, int seed);          // 0..1, fixed per lattice point
float valueNoise(float x, float y, int seed);  // smooth, 0..1
float fbm(float x, float y, int seed, int octaves = 4);
// Noise that repeats every periodX by periodY lattice cells, for seamless tiles.
float periodicNoise(float x, float y, int periodX, int periodY, int seed);
float periodicFbm(float x, float y, int periodX, int periodY, int seed, int octaves = 4);

// A little deterministic random source.
class Random {
public:
    explicit Random(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    uint32_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    float uniform() { return (next() & 0xffffff) / float(0x1000000); }
    float range(float a, float b) { return a + (b - a) * uniform(); }
    int below(int n) { return int(next() % uint32_t(n)); }

private:
    uint32_t s_;
};

// ---- quantization --------------------------------------------------------------------------
using Palette = std::vector<QRgb>;  // 256 entries (or the part of a table being built)

// Colours every shared-palette picture relies on exactly: black and white for the door masks and
// the transparent parts of OR-ed sprites, and the automap's symbol colours.
extern const std::vector<QRgb> kFixedShared;

class PaletteBuilder {
public:
    // Adds a picture's colours; weight is the share of the palette the picture should pull.
    void add(const QImage& img, double weight);
    // `size` colours: the fixed ones first, in their order, then adaptive ones by brightness. With
    // `whiteLast` a white among them moves to the end, as the system palettes keep it.
    Palette build(const std::vector<QRgb>& fixed, int size = 256, bool whiteLast = true) const;

private:
    static constexpr int kBins = 1 << 18;
    std::vector<double> w_ = std::vector<double>(kBins, 0.0);
    std::vector<double> r_ = std::vector<double>(kBins, 0.0);
    std::vector<double> g_ = std::vector<double>(kBins, 0.0);
    std::vector<double> b_ = std::vector<double>(kBins, 0.0);
};

// Diffusion spreads each pixel's error to its neighbours (Floyd-Steinberg, serpentine): the painted
// pictures keep their gradients in 256 colours without the ordered pattern's grid.
enum class Dither { None, Ordered, Diffusion };

class Quantizer {
public:
    explicit Quantizer(const Palette& pal);
    int nearest(QRgb c) const;
    // An 8-bit picture with the full 256-entry colour table.
    QImage apply(const QImage& rgb, Dither dither) const;
    const Palette& palette() const { return pal_; }

private:
    int search(int r, int g, int b) const;
    Palette pal_;
    std::vector<uint8_t> lut_;  // 6 bits per channel
};

// ---- drawing helpers -----------------------------------------------------------------------
// Float RGB canvas used by the renderers before a picture is turned into a QImage.
struct Canvas {
    int w = 0, h = 0;
    std::vector<Rgb> px;
    Canvas() = default;
    Canvas(int w_, int h_, Rgb fill = {}) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    Rgb& at(int x, int y) { return px[size_t(y) * w + x]; }
    const Rgb& at(int x, int y) const { return px[size_t(y) * w + x]; }
    QImage toImage() const;
    static Canvas fromImage(const QImage& img);
};

// Output of one generator module: truecolour pictures by file stem, and how each is quantized.
struct Picture {
    Picture() = default;
    Picture(QImage img, PaletteGroup g = PaletteGroup::Shared, Dither d = Dither::None, double weight = 1.0,
            std::function<void(QImage&)> fix = {})
        : rgb(std::move(img)), group(g), dither(d), paletteWeight(weight), afterQuantizing(std::move(fix)) {}
    QImage rgb;  // Format_RGB32, or ARGB32 with sprite pixels marked by alpha 254
    PaletteGroup group = PaletteGroup::Shared;
    Dither dither = Dither::None;
    double paletteWeight = 1.0;                    // how much this picture pulls on its palette
    std::function<void(QImage&)> afterQuantizing;  // touches up the 8-bit picture
    // Drawn only from the first part of its table, which only such pictures shape: the view, the
    // automap strip, the tiles and the encounter pictures keep their colours when figures change.
    bool stable = false;
};
using PictureSet = std::map<std::string, Picture>;

// Modules.
void makeViewSheets(PictureSet& out);
void makeSmallPictures(PictureSet& out);        // automap strip, chests, moods, tiles, palette picture
void makePointerIcons(const std::string& dir);  // written directly: they have their own 16 colours
// A building's keeper: the painted figure and its height as a share of the scene's height.
struct Proprietor {
    QImage figure;
    float height = 0.6f;
};
void makeScenes(PictureSet& out, const std::string& tileDir,
                const std::map<std::string, Proprietor>& keepers);  // buildings, splash, menu
void makeTilePictures(PictureSet& out, const std::string& manifest, const std::string& tileDir);
// The item pictures of items.manifest: from the tiles, from painted icons of the images folder of
// wesnoth-1.16-data, or drawn here.
void makeItemPictures(PictureSet& out, const std::string& manifest, const std::string& tileDir,
                      const std::string& imageDir);
void makePaintedPictures(PictureSet& out, const std::string& manifest, const std::string& paintedDir);

// Writes items-by-type.png and monsters-by-type.png into dir: every item and monster of the content
// folder's tables with its picture, grouped by type, for review.
void writeReviewSheets(const std::string& dir, const std::string& content, const std::map<int, QImage>& pictures);

// One line of painted.manifest: a picture number, its source picture (relative to the painted
// pictures' folder), how much of the frame the figure fills, its backdrop and how it is placed.
struct PaintedEntry {
    std::string name;  // the number as written, or the name of a scene's figure ("menu", "cage1")
    int number = 0;    // -1 for a scene's figure
    std::string source;
    float fill = 1;
    std::string backdrop, place;
    int line = 0;
};
// The lines of a manifest that are not blank or comments, split into words, with their line numbers.
std::vector<std::pair<int, QStringList>> manifestLines(const std::string& path);
std::vector<PaintedEntry> readPaintedManifest(const std::string& path);
// The source picture of an entry; a missing one is an error naming the manifest line.
QImage loadPainted(const std::string& dir, const std::string& manifest, const PaintedEntry& e);
QRect opaqueBounds(const QImage& img);

// Backdrops: the portraits' stone arch, and the monsters' rooms by kind (dungeon, crypt, water,
// swamp, fire), with the colour of their light for the figure set on them.
QImage portraitBackdrop(int n);
QImage monsterBackdrop(int n, const std::string& kind);
Rgb backdropLight(const std::string& kind);
// Sets a figure, already at its size in the frame, into a monster's room of the backdrop's kind:
// standing on the floor ("ground"), standing in water ("water") or hovering ("air"), lit like the room.
QImage monsterPicture(const QImage& figure, int number, const std::string& backdrop, const std::string& place);
// Darkens an ellipse, softly towards its rim: the shadow under a figure.
void shadow(QImage& canvas, float cx, float cy, float rx, float ry, float strength);

// Cuts a tile out of an atlas: its baked drop shadow and pieces of neighbouring tiles reaching into
// the rectangle are dropped and the rest is trimmed to its opaque pixels.
QImage cutTile(const QImage& sheet, const QRect& r);
// A painted icon without its frame and dark ground (icons on a transparent ground are only trimmed).
QImage keyIcon(const QImage& icon);
// How a sprite is redrawn: the length of its longer side, the tint of the light on it, how much of
// its saturation it keeps, how much it is shaded, and whether it is pixel art (outlined,
// stair-stepped) or painted.
struct Redraw {
    float longSide = 32;
    Rgb light{1, 1, 1};
    float saturation = 0.82f;
    float shading = 1;  // how strongly the form is shaded (painted icons bring their own)
    bool pixelArt = true;
};
// The sprite in the painted pictures' manner (see redraw.cpp), as ARGB32.
QImage redrawSprite(const QImage& sprite, const Redraw& how);

// View geometry shared by the view sheets and the scenes.
namespace view {
constexpr float kFocal = 151.6667f;   // pixels per unit at distance 1
constexpr float kNear = 1.0f / 6.0f;  // distance from the eye to the back of the party's square
}  // namespace view

}  // namespace artgen
