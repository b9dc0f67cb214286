// Portraits, monsters and the building proprietors made from painted pictures (the portraits of
// Debian's wesnoth-1.16-data), as painted.manifest names them: each is cut to its figure, scaled
// down smoothly into its frame over a backdrop that suits it, and later diffused into the palette.
#include "art.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>

#include <future>
#include <stdexcept>

namespace artgen {

// Reads the manifests and turns painted source pictures into framed portraits and monsters.
// makePaintedPictures starts one job for each numbered entry, which loads the source and hands it
// to portrait or monster; the results are then collected in manifest order. Both ways crop to the
// figure with opaqueBounds and light it on a transparent layer of its own before it goes over the
// backdrop. manifestLines also serves the item pictures, and monsterPicture accepts a figure that
// is already scaled.
std::vector<std::pair<int, QStringList>> manifestLines(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw std::runtime_error("cannot read " + path);
    std::vector<std::pair<int, QStringList>> out;
    int lineNo = 0;
    while (!f.atEnd()) {
        // Counted before blank and # lines are dropped, so the number is the line's true place in
        // the file.
        ++lineNo;
        QString line = QString::fromUtf8(f.readLine()).trimmed();
        // The line is trimmed first, so no empty field appears at its start; a field itself cannot
        // contain spaces.
        if (!line.isEmpty() && !line.startsWith('#')) out.emplace_back(lineNo, line.split(QRegularExpression("\\s+")));
    }
    return out;
}

std::vector<PaintedEntry> readPaintedManifest(const std::string& path) {
    std::vector<PaintedEntry> out;
    for (const auto& [lineNo, parts] : manifestLines(path)) {
        bool ok = parts.size() >= 5;
        PaintedEntry e;
        if (ok) {
            e.name = parts[0].toStdString();
            // a name instead of a number: a figure for a scene (the menu's, the caged creatures)
            e.number = parts[0].toInt(&ok);
            // A word such as "menu" fails toInt but starts with a letter, so it is accepted with
            // number -1, which makePaintedPictures passes over. "12b" is refused.
            if (!ok && parts[0][0].isLetter()) ok = true, e.number = -1;
            e.source = parts[1].toStdString();
            bool okFill = false;
            e.fill = parts[2].toFloat(&okFill);
            e.backdrop = parts[3].toStdString();
            e.place = parts[4].toStdString();
            // Fill must be above zero because portrait divides by it.
            ok = ok && okFill && e.fill > 0;
        }
        if (!ok)
            throw std::runtime_error(path + ":" + std::to_string(lineNo) +
                                     ": expected number, source picture, fill, backdrop, placing, what it shows");
        e.line = lineNo;
        // Compared with all earlier entries, so a source may occur once in the whole manifest,
        // scene figures included.
        for (const PaintedEntry& o : out)
            if (o.source == e.source)
                throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + e.source +
                                         " is already picture " + o.name + ": every source shows one thing");
        out.push_back(e);
    }
    return out;
}

QImage loadPainted(const std::string& dir, const std::string& manifest, const PaintedEntry& e) {
    const std::string file = dir + "/" + e.source;
    QImage img(QString::fromStdString(file));
    if (img.isNull())
        throw std::runtime_error(manifest + ":" + std::to_string(e.line) + ": the source picture " + file +
                                 " is missing (Debian package wesnoth-1.16-data; scripts/setup installs it)");
    // opaqueBounds reads the rows as 32-bit pixels, so the format has to be settled here.
    return img.convertToFormat(QImage::Format_ARGB32);
}

// The smallest rectangle around the pixels with alpha above 40, so that a faint fringe does not
// widen it. If there are none, x1 stays -1 and the result is a null rectangle, which callers test
// for. The image must hold 32-bit pixels.
QRect opaqueBounds(const QImage& img) {
    int x0 = img.width(), y0 = img.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(line[x]) > 40) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    }
    return x1 < 0 ? QRect() : QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

namespace {

// Lights a placed figure like its backdrop: a torch glow from the viewer's side, darker at the edges.
void lightFigure(QImage& fig, float cx, float cy, float reach, Rgb tint) {
    for (int y = 0; y < fig.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(fig.scanLine(y));
        for (int x = 0; x < fig.width(); ++x) {
            QRgb c = line[x];
            if (qAlpha(c) == 0) continue;
            float d = std::hypot(x - cx, y - cy) / reach;
            // The factor is 1.12 at the centre and 0.62 at the full reach, and stops falling at
            // 0.55. With reach 130, a pixel 65 away gets 0.995, nearly its own brightness.
            float k = std::clamp(1.12f - 0.5f * d * d, 0.55f, 1.12f);
            Rgb v = fromQRgb(c) * tint * k;
            // Alpha is carried over unchanged, so soft edges still blend when the layer is drawn.
            line[x] = qRgba(toByte(v.r), toByte(v.g), toByte(v.b), qAlpha(c));
        }
    }
}

// Ripples over the lower part of a frame, so that a water creature sits in the water.
void waterOver(QImage& canvas, int from, int seed) {
    for (int y = from; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // The water starts at 35% and reaches 75% ten rows further down; five rows below the
            // start it covers 55%.
            float t = clamp01((y - from) / 10.f);
            float ripple = 0.5f + 0.5f * std::sin(x * 0.23f + y * 0.9f + 6 * fbm(x / 9.f, y / 3.f, seed, 2));
            Rgb water = mix(hex(0x123848), hex(0x3c7a8a), ripple * 0.7f);
            Rgb c = mix(fromQRgb(canvas.pixel(x, y)), water, 0.35f + 0.4f * t);
            canvas.setPixel(x, y, toQRgb(c));
        }
}

}  // namespace

// Expects a figure already scaled for the 150x150 frame. A place other than air, water or ground
// is positioned like ground but gets no shadow.
QImage monsterPicture(const QImage& figure, int number, const std::string& backdrop, const std::string& place) {
    QImage canvas = monsterBackdrop(number, backdrop);
    const float w = float(figure.width()), h = float(figure.height());
    float top;
    // Flyers are centred on row 68, and water creatures end at row 142, so the ripples from row
    // 128 cover their lowest 14 rows. Others stand with their feet at row 146 if they are 72 or
    // taller; a figure of 40 ends at row 130 and so seems to stand further back.
    if (place == "air") top = 68 - h / 2;
    else if (place == "water") top = 142 - h;
    else top = std::min(146.f - h, 80 - h / 2 + 30);
    const float left = 75 - w / 2;
    if (place == "ground") shadow(canvas, 75, top + h - 3, w * 0.45f, 6 + h * 0.04f, 0.6f);
    // A separate layer keeps the tint off the backdrop and lets the light's centre be given in
    // frame coordinates.
    QImage fig(150, 150, QImage::Format_ARGB32);
    fig.fill(Qt::transparent);
    {
        // The inner block ends this painter before lightFigure writes to the same image.
        QPainter p(&fig);
        p.drawImage(QPointF(left, top), figure);
    }
    lightFigure(fig, 70, 60, 130, backdropLight(backdrop));
    QPainter p(&canvas);
    p.drawImage(0, 0, fig);
    p.end();
    // Has to follow the drawing of the figure, which it partly covers.
    if (place == "water") waterOver(canvas, 128, number);
    return canvas;
}

namespace {

QImage portrait(const QImage& src, const PaintedEntry& e) {
    QImage canvas = portraitBackdrop(e.number);
    const QRect b = opaqueBounds(src);
    if (b.isNull()) throw std::runtime_error(e.source + ": no figure in the picture");
    // fill 1 shows the whole figure; more shows the upper part, head and shoulders.
    const float side = std::max(b.width(), b.height()) / e.fill;
    float cx = b.center().x();
    if (e.fill > 1.05f) {
        // centre on the head: the middle of the opaque run of the rows near the top of the figure
        double sum = 0, n = 0;
        // Only the top fifth counts: 120 rows of a figure 600 high.
        for (int y = b.top(); y < b.top() + b.height() / 5; ++y)
            for (int x = b.left(); x <= b.right(); ++x)
                if (qAlpha(src.pixel(x, y)) > 128) {
                    sum += x;
                    n += 1;
                }
        // Moves the centre 70% of the way to the head: a mean of 260 and a middle of 300 give 272.
        // Without solid pixels up there, the middle stays.
        if (n > 0) cx = float(sum / n) * 0.7f + cx * 0.3f;
    }
    // Starts 5% of its side above the figure as headroom. Bounds of 400x600 with fill 2 give a
    // side of 300, starting 15 pixels higher.
    QRectF crop(cx - side / 2, b.top() - side * 0.05f, side, side);
    // or the square the manifest gives: centre, top and side as shares of the source's width
    if (QStringList f = QString::fromStdString(e.place).split(','); f.size() == 3) {
        // Even the top is a share of the width, so all three use one unit. With a width of 800,
        // "0.5,0.1,0.4" gives a square of 320 at left 240 and top 80.
        const float w = src.width();
        crop = QRectF(f[0].toFloat() * w - f[2].toFloat() * w / 2, f[1].toFloat() * w, f[2].toFloat() * w,
                      f[2].toFloat() * w);
    }
    QImage fig(230, 230, QImage::Format_ARGB32);
    fig.fill(Qt::transparent);
    {
        QPainter p(&fig);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(0, 0, 230, 230), src, crop);
    }
    lightFigure(fig, 100, 70, 190, {1.02f, 1.0f, 0.96f});
    shadow(canvas, 115, 150, 110, 90, 0.35f);
    QPainter p(&canvas);
    p.drawImage(0, 0, fig);
    return canvas;
}

QImage monster(const QImage& src, const PaintedEntry& e) {
    const QRect b = opaqueBounds(src);
    if (b.isNull()) throw std::runtime_error(e.source + ": no figure in the picture");
    // The longer side becomes 146 times fill: 300x500 with fill 1 turns into 88x146.
    const float scale = 146.f * e.fill / std::max(b.width(), b.height());
    // At least one pixel, since scaling a very thin figure to zero would leave no image.
    const int w = std::max(1, int(std::lround(b.width() * scale))),
              h = std::max(1, int(std::lround(b.height() * scale)));
    // Premultiplied, so that the colour hidden in transparent pixels does not bleed into the edges
    // when scaling averages them.
    const QImage fig = src.copy(b)
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                           .scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return monsterPicture(fig, e.number, e.backdrop, e.place);
}

}  // namespace

void makePaintedPictures(PictureSet& out, const std::string& manifest, const std::string& dir) {
    std::vector<PaintedEntry> entries = readPaintedManifest(manifest);
    std::vector<std::future<QImage>> jobs;
    for (const PaintedEntry& e : entries) {
        if (e.number >= 900 || e.number < 0) continue;  // figures for the scenes
        // The entry is copied, while the path strings are held by reference. That holds even when
        // an error leaves the function early, because futures from std::async wait for their jobs
        // when destroyed.
        jobs.push_back(std::async(std::launch::async, [&, e] {
            QImage src = loadPainted(dir, manifest, e);
            return e.number <= 24 ? portrait(src, e) : monster(src, e);
        }));
    }
    std::size_t k = 0;
    for (const PaintedEntry& e : entries) {
        // Must be the same test as in the first loop, or jobs and entries would no longer line up.
        if (e.number >= 900 || e.number < 0) continue;
        // get waits for the job and rethrows its error here, so the first failing entry in
        // manifest order is the one reported.
        QImage img = jobs[k++].get();
        std::string key = std::to_string(e.number);
        if (out.count(key)) throw std::runtime_error("picture " + key + " named twice in " + manifest);
        if (!(e.number <= 24 || (e.number >= 500 && e.number <= 597)))
            throw std::runtime_error("picture " + key + " is not a portrait or a monster");
        out[key] = {img, PaletteGroup::Shared, Dither::Diffusion, e.number <= 24 ? 0.3 : 0.12};
    }
}

}  // namespace artgen
