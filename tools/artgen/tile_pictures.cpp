// Monster pictures made from the crawl-tiles-data atlases, as tiles.manifest names them: each tile
// is cut, redrawn in the painted pictures' manner at their scale and set into its room like them.
#include "art.h"

#include <QFile>
#include <QPainter>

#include <stdexcept>

namespace artgen {
namespace {

// One row of the manifest. rect is in pixels of the sheet, and fill scales the figure's long side
// in makeTilePictures.
struct TileMonster {
    int number = 0;
    std::string sheet;
    QRect rect;
    float fill = 0.8f;
    std::string backdrop, place;
};

// Returns the rows in the order manifestLines gives them. The first bad row throws with its path
// and line number, so a caller never gets a partial list.
std::vector<TileMonster> readManifest(const std::string& path) {
    static const QStringList backdrops{"dungeon", "crypt", "water", "swamp", "fire"};
    static const QStringList places{"ground", "water", "air"};
    std::vector<TileMonster> out;
    for (const auto& [lineNo, parts] : manifestLines(path)) {
        // The nine fields read below must be there; further ones are ignored.
        bool ok = parts.size() >= 9;
        TileMonster m;
        if (ok) {
            bool okN[6];
            m.number = parts[0].toInt(&okN[0]);
            m.sheet = parts[1].toStdString();
            m.rect = QRect(parts[2].toInt(&okN[1]), parts[3].toInt(&okN[2]), parts[4].toInt(&okN[3]),
                           parts[5].toInt(&okN[4]));
            m.fill = parts[6].toFloat(&okN[5]);
            m.backdrop = parts[7].toStdString();
            m.place = parts[8].toStdString();
            // The backdrop and placing words are checked against the fixed lists here, so a
            // misspelt one stops the run with its line number.
            ok = okN[0] && okN[1] && okN[2] && okN[3] && okN[4] && okN[5] && m.fill > 0 &&
                 backdrops.contains(parts[7]) && places.contains(parts[8]);
        }
        if (!ok)
            throw std::runtime_error(
                path + ":" + std::to_string(lineNo) +
                ": expected number, sheet, x, y, width, height, fill, backdrop, placing, what it shows");
        out.push_back(m);
    }
    return out;
}

}  // namespace

void makeTilePictures(PictureSet& out, const std::string& manifest, const std::string& tileDir) {
    std::map<std::string, QImage> sheets;
    for (const TileMonster& m : readManifest(manifest)) {
        const std::string key = std::to_string(m.number);
        if (m.number < 500 || m.number > 597) throw std::runtime_error("picture " + key + " is not a monster");
        // Sheets are kept by name for the length of the call, so each file is loaded and converted
        // once however many monsters use it.
        auto sh = sheets.find(m.sheet);
        if (sh == sheets.end()) {
            QImage img(QString::fromStdString(tileDir + "/" + m.sheet));
            if (img.isNull()) throw std::runtime_error("cannot read tile sheet " + tileDir + "/" + m.sheet);
            sh = sheets.emplace(m.sheet, img.convertToFormat(QImage::Format_ARGB32)).first;
        }
        // Checked before cutting, so that cutTile gets only rectangles lying wholly on the sheet.
        if (!sh->second.rect().contains(m.rect))
            throw std::runtime_error("picture " + key + ": rectangle outside " + m.sheet);
        const QImage sprite = cutTile(sh->second, m.rect);
        if (sprite.isNull()) throw std::runtime_error("picture " + key + ": empty rectangle");
        Redraw how;
        // The default fill of 0.8 gives a long side of 116.8.
        how.longSide = 146.f * m.fill;
        const QImage figure = redrawSprite(sprite, how);
        // Also catches a number that was in the set before this call. Pictures stored before a
        // throw stay in out.
        if (out.count(key)) throw std::runtime_error("picture " + key + " named twice");
        out[key] = {monsterPicture(figure, m.number, m.backdrop, m.place), PaletteGroup::Shared, Dither::Diffusion,
                    0.12};
    }
}

}  // namespace artgen
