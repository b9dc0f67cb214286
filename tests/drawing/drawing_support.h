#pragma once
// Small helpers for the drawing tests: memory DCs with a bitmap, filled and read back pixel-wise.
#include <gtest/gtest.h>

#include "platform/win32/gdi.h"

namespace drawing_test {

// A memory DC holding its own bitmap; everything is given back on destruction.
class MemorySurface {
public:
    MemorySurface(int width, int height, QRgb fill = 0xFF000000u) {
        dc = win32::CreateCompatibleDC(0);
        bitmap = win32::CreateCompatibleBitmap(dc, width, height);
        previous = win32::SelectObject(dc, bitmap);
        image().fill(fill);
    }
    ~MemorySurface() {
        win32::SelectObject(dc, previous);
        win32::DeleteObject(bitmap);
        win32::DeleteDC(dc);
    }
    MemorySurface(const MemorySurface&) = delete;
    MemorySurface& operator=(const MemorySurface&) = delete;

    QImage& image() { return win32::surfaceOf(dc)->image; }
    QRgb at(int x, int y) { return image().pixel(x, y); }
    void set(int x, int y, QRgb c) { image().setPixel(x, y, c); }

    win32::HDC dc = 0;
    win32::HBITMAP bitmap = 0;
    win32::HGDIOBJ previous = 0;
};

// Fills an image from rows of single-character codes through a colour key.
inline void paint(QImage& image, const std::vector<std::string>& rows, const std::map<char, QRgb>& key) {
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) image.setPixel(x, y, key.at(rows[y][x]));
}

inline std::string hex(QRgb c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", c);
    return buf;
}

}  // namespace drawing_test
