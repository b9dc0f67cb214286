// Builds every picture of the graphic server, the pointer icons and the two title pictures.
//
//   kel_artgen --out DIR --tiles CRAWL_TILE_DIR --manifest tiles.manifest --items items.manifest
//              --painted PAINTED_DIR --painted-manifest painted.manifest [--images WESNOTH_IMAGE_DIR]
//              [--contact FILE] [--sheets DIR --content CONTENT_DIR]
//
// Pictures are first made in full colour, then the three colour tables are built from the pictures
// that share them and every picture is stored as an 8-bit PNG at its catalogue number.
#include "art.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <future>
#include <memory>

using namespace artgen;

namespace {

// Places the pictures in rows by ascending number, then draws them. Two passes are needed because
// the sheet's height is known only once the last row is placed.
QImage contactSheet(const std::map<int, QImage>& pics) {
    // Each picture at its own size in a column of boxes, with its number under it.
    const int width = 2520;
    int x = 10, y = 10, rowH = 0;
    struct Place {
        int n, x, y;
    };
    std::vector<Place> places;
    for (const auto& [n, img] : pics) {
        if (x + img.width() + 10 > width) {
            x = 10;
            // The 24 extra pixels hold the number, whose baseline lies 14 below the picture.
            y += rowH + 24;
            rowH = 0;
        }
        places.push_back({n, x, y});
        // A narrow picture still takes 40 pixels, leaving room for its number.
        x += std::max(img.width(), 40) + 10;
        rowH = std::max(rowH, img.height());
    }
    QImage sheet(width, y + rowH + 30, QImage::Format_RGB32);
    sheet.fill(qRgb(40, 44, 52));
    QPainter p(&sheet);
    QFont f("Liberation Sans");
    f.setPixelSize(12);
    p.setFont(f);
    p.setPen(QColor(230, 230, 200));
    for (const auto& pl : places) {
        const QImage& img = pics.at(pl.n);
        p.drawImage(pl.x, pl.y, img);
        p.drawText(pl.x, pl.y + img.height() + 14, QString::number(pl.n));
    }
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing text with QPainter needs a QGuiApplication, so it has to exist before the contact
    // sheet is drawn.
    QGuiApplication app(argc, argv);
    std::string outDir, tileDir = "/usr/share/crawl/dat/tiles", manifest, contact, sheets, content;
    std::string paintedDir = "/usr/share/games/wesnoth/1.16/data/core/images/portraits", paintedManifest;
    std::string imageDir = "/usr/share/games/wesnoth/1.16/data/core/images", itemManifest;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--out") outDir = v;
        else if (k == "--tiles") tileDir = v;
        else if (k == "--manifest") manifest = v;
        else if (k == "--contact") contact = v;
        else if (k == "--sheets") sheets = v;
        else if (k == "--content") content = v;
        else if (k == "--painted") paintedDir = v;
        else if (k == "--painted-manifest") paintedManifest = v;
        else if (k == "--items") itemManifest = v;
        else if (k == "--images") imageDir = v;
        else {
            std::fprintf(stderr, "kel_artgen: unknown option %s\n", k.c_str());
            return 2;
        }
    }
    // The last condition demands both --sheets and --content or neither. Wrong usage ends with 2,
    // later failures with 1.
    if (outDir.empty() || manifest.empty() || paintedManifest.empty() || itemManifest.empty() ||
        sheets.empty() != content.empty()) {
        std::fprintf(stderr,
                     "usage: kel_artgen --out DIR --manifest FILE --items FILE --painted-manifest FILE [--tiles DIR] "
                     "[--painted DIR] [--images DIR] [--contact FILE] [--sheets DIR --content DIR]\n");
        return 2;
    }
    if (!QFileInfo(QString::fromStdString(tileDir + "/player.png")).exists()) {
        std::fprintf(
            stderr,
            "kel_artgen: the tile atlases are missing from %s (Debian package crawl-tiles-data; scripts/setup installs it)\n",
            tileDir.c_str());
        return 1;
    }
    QDir().mkpath(QString::fromStdString(outDir));

    // The building scenes' proprietors and the menu's figure come from the painted pictures too.
    std::map<std::string, Proprietor> keepers;
    try {
        // Takes the entries numbered 900 or more and the scene figures, whose number is -1. The
        // map is filled before the makers start, since makeScenes gets it on another thread.
        for (const PaintedEntry& e : readPaintedManifest(paintedManifest))
            if (e.number >= 900 || e.number < 0)
                keepers[e.name] = {loadPainted(paintedDir, paintedManifest, e), e.fill};
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kel_artgen: %s\n", e.what());
        return 1;
    }

    // Full-colour pictures, made side by side.
    PictureSet view, small, scenes, tiles, items, painted;
    // Runs a maker on its own thread and turns an exception into its message; an empty string
    // means success. launch::async matters, as the default policy might put the work off until
    // get.
    auto guarded = [](std::function<void()> f) {
        return std::async(std::launch::async, [f] {
            try {
                f();
            } catch (const std::exception& e) { return std::string(e.what()); }
            return std::string();
        });
    };
    // Each maker fills its own set, so the maps need no lock. The sets are declared before the
    // futures, whose destructors wait for the threads, so they outlive the work on every way out.
    std::future<std::string> makers[6] = {
        guarded([&] { makeViewSheets(view); }),
        guarded([&] { makeSmallPictures(small); }),
        guarded([&] { makeScenes(scenes, tileDir, keepers); }),
        guarded([&] { makeTilePictures(tiles, manifest, tileDir); }),
        guarded([&] { makeItemPictures(items, itemManifest, tileDir, imageDir); }),
        guarded([&] { makePaintedPictures(painted, paintedManifest, paintedDir); }),
    };
    makePointerIcons(outDir);
    bool failed = false;
    // All the results are collected before giving up, so one run reports the errors of every
    // maker.
    for (auto& j : makers)
        if (std::string err = j.get(); !err.empty()) {
            std::fprintf(stderr, "kel_artgen: %s\n", err.c_str());
            failed = true;
        }
    if (failed) return 1;
    // Has to happen before the merge below, which copies the pictures into all.
    for (PictureSet* s : {&view, &small})
        for (auto& entry : *s) entry.second.stable = true;
    PictureSet all;
    // emplace refuses a name that is already there, so a number claimed by two makers is reported
    // instead of one picture being dropped.
    for (PictureSet* s : {&view, &small, &scenes, &tiles, &items, &painted})
        for (auto& [name, pic] : *s)
            if (!all.emplace(name, pic).second) {
                std::fprintf(stderr, "kel_artgen: picture %s is made twice (both manifests name it?)\n", name.c_str());
                return 1;
            }

    // The three colour tables. The shared one is built in two parts: the stable pictures choose
    // its first half alone and are drawn from it alone; the figures add the second half.
    constexpr int kStableColours = 128;
    PaletteBuilder stableColours, builders[3];
    // splash and menu are saved in full colour further down, so they must not take up palette
    // entries. For the others the group's value is the index into builders.
    for (const auto& [name, pic] : all) {
        if (name == "splash" || name == "menu") continue;
        (pic.stable ? stableColours : builders[int(pic.group)]).add(pic.rgb, pic.paletteWeight);
    }
    // The white of kFixedShared moves from entry 1 to the end here, and the order is then frozen.
    // The shared table takes these 128 colours as its fixed ones and passes false for whiteLast,
    // because moving a white again would shift the indices behind it and miscolour the stable
    // pictures.
    const Palette stablePart = stableColours.build(kFixedShared, kStableColours);
    Palette pals[3] = {builders[0].build(stablePart, 256, false),
                       builders[1].build({qRgb(0, 0, 0), qRgb(255, 255, 255)}),
                       builders[2].build({qRgb(0, 0, 0), qRgb(255, 255, 255)})};
    std::vector<std::unique_ptr<Quantizer>> quant;
    for (auto& p : pals) quant.push_back(std::make_unique<Quantizer>(p));
    // Knows only the first 128 colours, so a stable picture cannot pick an entry that the figures
    // brought in.
    const Quantizer stableQuant(stablePart);
    const QList<QRgb> sharedTable(pals[0].begin(), pals[0].end());

    std::map<int, QImage> written;
    // Futures from std::async wait in their destructor, so an early return below lets running jobs
    // finish while the quantizers and pictures they use still exist.
    std::vector<std::future<std::pair<int, QImage>>> jobs;
    for (const kgraph::CatalogueEntry& e : kgraph::catalogue()) {
        if (e.kind == kgraph::Kind::Icon) continue;  // the pointers, written with their own colours
        auto it = all.find(std::to_string(e.number));
        if (it == all.end()) {
            std::fprintf(stderr, "kel_artgen: no picture made for %d\n", e.number);
            return 1;
        }
        const Picture* pic = &it->second;
        // A wrong palette group ends here too, even when the two sizes printed are equal.
        if (pic->rgb.width() != e.width || pic->rgb.height() != e.height || int(pic->group) != int(e.palette)) {
            std::fprintf(stderr, "kel_artgen: picture %d is %dx%d, expected %dx%d\n", e.number, pic->rgb.width(),
                         pic->rgb.height(), e.width, e.height);
            return 1;
        }
        const Quantizer* q = pic->stable ? &stableQuant : quant[size_t(e.palette)].get();
        jobs.push_back(std::async(std::launch::async, [e, pic, q, &outDir, &sharedTable] {
            QImage img = q->apply(pic->rgb, pic->dither);
            // Indices 0 to 127 mean the same colours in both tables, so the pixels need no change.
            // The swap comes before afterQuantizing, which thus finds all 256 entries.
            if (pic->stable) img.setColorTable(sharedTable);
            if (pic->afterQuantizing) pic->afterQuantizing(img);
            img.save(QString::fromStdString(outDir + "/" + std::to_string(e.number) + ".png"));
            return std::make_pair(int(e.number), img);
        }));
    }
    for (auto& j : jobs) {
        auto [n, img] = j.get();
        written[n] = img;
    }
    for (const char* name : {"splash", "menu"})
        all.at(name).rgb.save(QString::fromStdString(outDir + "/" + name + ".png"));

    // Runs before the contact sheet adds its extra numbers to written.
    if (!sheets.empty()) {
        try {
            QDir().mkpath(QString::fromStdString(sheets));
            writeReviewSheets(sheets, content, written);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "kel_artgen: %s\n", e.what());
            return 1;
        }
    }
    if (!contact.empty()) {
        // Negative keys sort before positive ones, so menu and then splash lead the sheet.
        written[-1] = all.at("splash").rgb;
        written[-2] = all.at("menu").rgb;
        // Icons were skipped in the catalogue loop, so the pointers are read back from disk. The
        // small one sits at x = 40, 8 past the large one, and at y = (32 - 16) / 2 = 8, which
        // makes the box 40 + 16 = 56 wide.
        for (int n = 10001; n <= 10004; ++n) {
            QImage big(QString::fromStdString(outDir + "/" + std::to_string(n) + "_32.png"));
            QImage small16(QString::fromStdString(outDir + "/" + std::to_string(n) + "_16.png"));
            QImage both(56, 32, QImage::Format_ARGB32);
            both.fill(qRgb(128, 128, 128));
            QPainter p(&both);
            p.drawImage(0, 0, big);
            p.drawImage(40, 8, small16);
            p.end();
            written[n] = both;
        }
        contactSheet(written).save(QString::fromStdString(contact));
    }
    return 0;
}
