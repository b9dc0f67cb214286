#pragma once
// Pictures built into the program at build time, shown without decoding or drawing them.
#include <QImage>

#include <cstdint>

namespace vb {

// Pixels as 32-bit words (0xAARRGGBB; alpha 0xFF where the picture has none), row after row, in the
// program's read-only data.
struct BuiltInPicture {
    int width;
    int height;
    bool alpha;
    const std::uint32_t* pixels;
};

// The picture as the controls take it; its pixels are used where they lie, and copied only when
// something draws on it.
inline QImage builtInPicture(const BuiltInPicture& p) {
    return QImage(reinterpret_cast<const uchar*>(p.pixels), p.width, p.height, p.width * 4,
                  p.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

}  // namespace vb
