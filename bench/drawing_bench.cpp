// Block transfers at the size of one first-person view redraw: two halves, eight masked door
// sprites, a floor band and the final stretch onto the window.
#include <benchmark/benchmark.h>

#include "platform/win32/gdi.h"

namespace {

using namespace win32;

// Keeps a w by h bitmap selected into a memory DC for the object's whole life, so drawing through
// dc lands in it.
struct Memory {
    Memory(int w, int h) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateCompatibleBitmap(dc, w, h);
        previous = SelectObject(dc, bitmap);
    }
    ~Memory() {
        // The earlier object goes back first, because GDI does not delete a bitmap still selected
        // into a DC.
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
};

void BM_ViewComposition(benchmark::State& state) {
    Memory strip(2500, 400), sprites(400, 158), masks(400, 158), band(100, 40), view(210, 210);
    Surface window;
    window.image = QImage(400, 400, QImage::Format_RGB32);
    HDC windowDC = surfaceDC(&window);
    SetStretchBltMode(windowDC, COLORONCOLOR);
    for (auto _ : state) {
        BitBlt(view.dc, 0, 0, 100, 200, strip.dc, 300, 200, SRCCOPY);
        BitBlt(view.dc, 100, 0, 100, 200, strip.dc, 700, 0, SRCCOPY);
        for (int door = 0; door < 8; ++door) {
            // The order matters: AND blackens the view where the mask is black and keeps it where
            // white, then OR lays the sprite into the black part. Door 7 reads columns 140 to 175
            // and lands on 40 to 75.
            StretchBlt(view.dc, 12 + door * 4, 60, 36, 106, masks.dc, door * 20, 0, 36, 106, SRCAND);
            StretchBlt(view.dc, 12 + door * 4, 60, 36, 106, sprites.dc, door * 20, 0, 36, 106, SRCPAINT);
        }
        BitBlt(view.dc, 0, 164, 100, 36, band.dc, 0, 0, SRCCOPY);
        BitBlt(view.dc, 100, 164, 100, 36, band.dc, 0, 0, SRCCOPY);
        // Doubles the composed 200 x 200 pixels in both directions.
        StretchBlt(windowDC, 0, 0, 400, 400, view.dc, 0, 0, 200, 200, SRCCOPY);
        benchmark::ClobberMemory();
    }
    releaseSurfaceDC(windowDC);
}
BENCHMARK(BM_ViewComposition);

}  // namespace
