#pragma once
// The pictures the graphic server holds: every number, its kind, its size and the palette it
// shares. The resource packer checks the art against this list and embeds it in this order.
#include <cstdint>
#include <vector>

namespace kgraph {

enum class Kind : std::uint8_t { Bitmap = 0, Icon = 1 };

// Bitmaps of one palette group carry one and the same 256-colour palette.
enum PaletteGroup : std::uint8_t { MainPalette = 0, CityPalette2 = 1, CityPalette3 = 2, IconPalette = 3 };

struct CatalogueEntry {
    std::uint16_t number;
    Kind kind;
    std::uint16_t width;  // icons: the largest size; 16 x 16 comes with it
    std::uint16_t height;
    PaletteGroup palette;
};

// Icon groups hold these sizes, 16 colours each.
inline constexpr int kIconSizes[] = {32, 16};
inline constexpr int kIconColours = 16;
inline constexpr int kBitmapColours = 256;

inline std::vector<CatalogueEntry> catalogue() {
    std::vector<CatalogueEntry> c;
    auto bitmap = [&](int number, int w, int h, PaletteGroup p = MainPalette) {
        c.push_back({static_cast<std::uint16_t>(number), Kind::Bitmap, static_cast<std::uint16_t>(w),
                     static_cast<std::uint16_t>(h), p});
    };
    for (int n = 1; n <= 24; ++n) bitmap(n, 230, 230);  // portraits
    bitmap(100, 2500, 400);                             // view sheet of wall and door pieces
    bitmap(102, 270, 45);
    bitmap(103, 400, 158);
    bitmap(104, 100, 40);
    bitmap(105, 100, 36);
    bitmap(106, 100, 100);
    bitmap(107, 200, 200);
    bitmap(108, 465, 15);  // automap icon strip
    bitmap(109, 100, 100);
    bitmap(110, 400, 158);  // mask of 103
    bitmap(111, 100, 40);
    for (int n = 500; n <= 597; ++n) bitmap(n, 150, 150);  // monsters
    bitmap(900, 372, 222);                                 // store
    bitmap(901, 433, 271, CityPalette2);                   // confinement store
    bitmap(902, 387, 255, CityPalette2);                   // guild
    bitmap(903, 410, 260, CityPalette3);                   // bank
    bitmap(904, 474, 267, CityPalette3);                   // tavern
    bitmap(905, 387, 202, CityPalette3);                   // seer
    bitmap(906, 372, 222, CityPalette3);                   // morgue
    for (int n = 1000; n <= 1078; ++n) bitmap(n, 50, 50);  // items
    for (int n = 1500; n <= 1505; ++n) bitmap(n, 86, 86);  // moods and chests
    bitmap(2000, 100, 100);                                // the palette picture, main window tile
    bitmap(2001, 102, 93);                                 // tiles 1 and 2
    bitmap(2002, 102, 93);
    for (int n = 10001; n <= 10004; ++n)  // mouse pointers of the view
        c.push_back({static_cast<std::uint16_t>(n), Kind::Icon, 32, 32, IconPalette});
    return c;
}

}  // namespace kgraph
