/*
 * Looks colours up in two fixed tables, one for the sixteen palette numbers and one for the system
 * colours, and raises an error for an index outside the table.
 */
#include "platform/vb/colors.h"

namespace vb {

Long QBColor(int colour) {
    static const Long table[16] = {
        RGB(0, 0, 0),     RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),   RGB(128, 0, 0), RGB(128, 0, 128),
        RGB(128, 128, 0), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0), RGB(0, 255, 255),
        RGB(255, 0, 0),   RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255),
    };
    if (colour < 0 || colour > 15) raise(errInvalidCall);
    return table[colour];
}

Long resolveColor(Long colour) {
    auto u = static_cast<std::uint32_t>(colour);
    // With the top bit clear the value is already a colour; only its low 24 bits are kept.
    if ((u & 0x80000000u) == 0) return static_cast<Long>(u & 0xFFFFFF);
    // The Windows 95 standard scheme.
    static const Long scheme[25] = {
        RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
    };
    // Only the low byte picks the entry: vbButtonFace, 0x8000000F, gives 15 and so RGB(192, 192,
    // 192).
    std::uint32_t index = u & 0xFF;
    if (index > 24) raise(errInvalidPropertyValue);
    return scheme[index];
}

}  // namespace vb
