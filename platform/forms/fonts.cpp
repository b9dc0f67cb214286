/*
 * Turns font names and point sizes into Qt fonts: makeFont takes the family from
 * installedFontFamily and the pixel size from fontPixelSize. textWidthTwips measures with makeFont
 * too, so widths follow the same substitutions.
 */
#include "platform/forms/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <algorithm>
#include <cmath>

#include "platform/forms/screen.h"
#include "platform/vb/cp1252.h"
#include "platform/vb/strings.h"

namespace vb {

std::string installedFontFamily(const std::string& name) {
    // Case and outer spaces do not matter for the match; an unknown name is returned as it came.
    std::string u = UCase(Trim(name));
    if (u == "MS SANS SERIF" || u == "ARIAL" || u == "MS SHELL DLG" || u == "HELV" || u == "SYSTEM")
        return "Liberation Sans";
    if (u == "TIMES NEW ROMAN" || u == "MS SERIF" || u == "TIMES") return "Liberation Serif";
    if (u == "COURIER NEW" || u == "COURIER" || u == "FIXEDSYS" || u == "TERMINAL") return "Liberation Mono";
    return name;
}

int fontPixelSize(Single points) {
    // A point is 20 twips: at 15 twips a pixel, 8 points give 160 / 15 = 10.67, rounded to 11. The
    // result is at least 1.
    double px = static_cast<double>(points) * 1440.0 / 72.0 / Screen.TwipsPerPixelY();
    return std::max(1, static_cast<int>(std::lround(px)));
}

QFont makeFont(const FontDesc& entry) {
    QFont f(QString::fromStdString(installedFontFamily(entry.name)));
    f.setPixelSize(fontPixelSize(entry.size));
    f.setBold(entry.bold);
    f.setItalic(entry.italic);
    f.setUnderline(entry.underline);
    f.setStrikeOut(entry.strikethrough);
    f.setStyleStrategy(QFont::PreferAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

Single textWidthTwips(const FontDesc& font, const std::string& text) {
    QString t = QString::fromStdString(cp1252ToUtf8(text));
    return static_cast<Single>(QFontMetrics(makeFont(font)).horizontalAdvance(t) * Screen.TwipsPerPixelX());
}

void prepareFonts() {
    for (const char* family : {"Liberation Sans", "Liberation Serif", "Liberation Mono"}) {
        if (!QFontDatabase::hasFamily(family)) continue;
        // Asking for the family makes Qt resolve the font now rather than at its first use.
        QFontInfo(QFont(family)).family();
    }
}

}  // namespace vb
