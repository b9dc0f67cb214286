#pragma once
// Fonts by the names the windows were designed with. The design names map to installed fonts
// (Times New Roman to Liberation Serif, Courier New to Liberation Mono, MS Sans Serif and Arial to
// Liberation Sans); sizes are points at the logical 96 dots per inch of 15 twips per pixel, so text
// has the same pixel size on every monitor.
#include <QFont>

#include <string>

#include "platform/vb/types.h"

namespace vb {

struct FontDesc {
    std::string name = "MS Sans Serif";
    Single size = 8.25f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// The installed family a design font name stands for (other names are used as they are).
std::string installedFontFamily(const std::string& name);
// The pixel height of a point size at the screen's twips per pixel (11 for 8.25 at 15).
int fontPixelSize(Single points);
// A font with the entry's look, its size in pixels.
QFont makeFont(const FontDesc& entry);
// The width of a line of text (Windows-1252) in the font, in twips.
Single textWidthTwips(const FontDesc& font, const std::string& text);
// Looks up the installed families the design names map to, once, so that the first window to paint
// does not wait for the system's font lists. Needs the application object.
void prepareFonts();

}  // namespace vb
