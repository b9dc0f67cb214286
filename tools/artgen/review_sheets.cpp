// Sheets for reviewing the pictures against the content: every item with its picture, grouped by item
// type, and every monster with its picture, grouped by monster type, each under its name, so that a
// picture that does not show its thing stands out among its neighbours.
#include "art.h"

#include <QFile>
#include <QFont>
#include <QPainter>

#include <stdexcept>

namespace artgen {
namespace {

// A content table: the header's column names and every row's cells (the tables hold no quoted cells).
struct Table {
    QStringList header;
    std::vector<QStringList> rows;
    QString cell(const QStringList& row, const QString& column) const {
        const qsizetype i = header.indexOf(column);
        if (i < 0 || i >= row.size()) throw std::runtime_error("no column " + column.toStdString());
        return row[i];
    }
};

Table readTable(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) throw std::runtime_error("cannot read " + path);
    Table t;
    t.header = QString::fromUtf8(f.readLine()).trimmed().split(',');
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (!line.isEmpty()) t.rows.push_back(line.split(','));
    }
    return t;
}

struct Entry {
    QString name;
    int number;  // the picture's server number
};

// One sheet: a heading per group, then its entries in rows, each picture with its name under it.
QImage sheet(const QString& title, const std::vector<std::pair<QString, std::vector<Entry>>>& groups,
             const std::map<int, QImage>& pictures, int side) {
    const int width = 1600, cellW = std::max(side + 16, 116), cellH = side + 30, headH = 26;
    const int perRow = (width - 20) / cellW;
    int height = 50;
    for (const auto& g : groups) height += headH + cellH * int((g.second.size() + perRow - 1) / perRow) + 8;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(qRgb(40, 44, 52));
    QPainter p(&img);
    QFont big("Liberation Sans"), small("Liberation Sans");
    big.setPixelSize(18);
    big.setBold(true);
    small.setPixelSize(11);
    p.setFont(big);
    p.setPen(QColor(240, 230, 200));
    p.drawText(10, 30, title);
    int y = 50;
    for (const auto& [heading, entries] : groups) {
        p.setFont(big);
        p.setPen(QColor(230, 200, 120));
        p.drawText(10, y + 19, heading);
        y += headH;
        p.setFont(small);
        for (size_t i = 0; i < entries.size(); ++i) {
            const int x = 10 + int(i % perRow) * cellW, top = y + int(i / perRow) * cellH;
            auto it = pictures.find(entries[i].number);
            if (it != pictures.end())
                p.drawImage(QRect(x + (cellW - side) / 2, top, side, side),
                            it->second.convertToFormat(QImage::Format_RGB32));
            p.setPen(QColor(220, 220, 220));
            p.drawText(QRect(x, top + side + 2, cellW - 4, 26), Qt::AlignHCenter | Qt::TextWordWrap,
                       entries[i].name + " (" + QString::number(entries[i].number) + ")");
        }
        y += cellH * int((entries.size() + perRow - 1) / perRow) + 8;
    }
    return img;
}

// The groups of a table: its rows by the type column, in the order of the type table.
std::vector<std::pair<QString, std::vector<Entry>>> byType(const Table& things, const Table& types,
                                                           const QString& typeColumn, int pictureOffset) {
    std::vector<std::pair<QString, std::vector<Entry>>> groups;
    for (size_t t = 0; t < types.rows.size(); ++t) groups.push_back({types.cell(types.rows[t], "Name"), {}});
    for (const QStringList& row : things.rows) {
        const int type = things.cell(row, typeColumn).toInt();
        if (type < 0 || type >= int(groups.size())) continue;
        groups[size_t(type)].second.push_back(
            {things.cell(row, "Name"), things.cell(row, "Picture").toInt() + pictureOffset});
    }
    std::erase_if(groups, [](const auto& g) { return g.second.empty(); });
    for (auto& g : groups) g.first = QString("%1 (%2)").arg(g.first).arg(g.second.size());
    return groups;
}

}  // namespace

void writeReviewSheets(const std::string& dir, const std::string& content, const std::map<int, QImage>& pictures) {
    const Table items = readTable(content + "/items.csv"), itemTypes = readTable(content + "/item_types.csv");
    const Table monsters = readTable(content + "/monsters.csv"),
                monsterTypes = readTable(content + "/monster_types.csv");
    const QString out = QString::fromStdString(dir);
    if (!sheet("Items by type", byType(items, itemTypes, "ItemType", 999), pictures, 100)
             .save(out + "/items-by-type.png"))
        throw std::runtime_error("cannot write " + dir + "/items-by-type.png");
    if (!sheet("Monsters by type", byType(monsters, monsterTypes, "MonsterType", 499), pictures, 150)
             .save(out + "/monsters-by-type.png"))
        throw std::runtime_error("cannot write " + dir + "/monsters-by-type.png");
}

}  // namespace artgen
