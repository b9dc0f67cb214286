#pragma once
// The pictures embedded in the library: tables generated at build time from the art, and the
// pixel bytes they point into (one palette index per pixel, rows top-down).
#include <cstddef>
#include <cstdint>

#include "ole/catalogue.h"

namespace kgraph {

struct Palette {
    std::uint16_t size;
    std::uint32_t colours[256];  // 0xAARRGGBB; alpha 0 marks an icon's transparent colour
};

struct Image {
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t bitsPerPixel;  // 8: 256 colours, 4: 16 colours
    std::uint16_t palette;      // index into kPalettes
    std::uint32_t offset;       // of its first pixel in the pixel bytes
};

struct Picture {
    std::uint16_t number;
    Kind kind;
    std::uint8_t imageCount;  // bitmaps 1; icons one per size, largest first
    std::uint16_t firstImage;
};

extern const Palette kPalettes[];
extern const Image kImages[];
extern const Picture kPictures[];  // ordered by number, then kind
extern const std::size_t kPictureCount;
extern const std::size_t kPixelBytes;
const unsigned char* pixelBytes();

// The picture of that number and kind, or null.
const Picture* findPicture(int number, Kind kind);

}  // namespace kgraph
