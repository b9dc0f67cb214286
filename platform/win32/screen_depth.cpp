#include "platform/win32/screen_depth.h"

#include <QGuiApplication>
#include <QScreen>

namespace win32 {

namespace {
int injectedDepth = 0;
}

int screenBitsPerPixel() {
    if (injectedDepth > 0) return injectedDepth;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Surfaces hold 32-bit pixels; a true-colour screen (24 bits of colour) counts as 32.
            return screen->depth() >= 24 ? 32 : screen->depth();
        }
    }
    return 32;
}

void setScreenBitsPerPixel(int bitsPerPixel) { injectedDepth = bitsPerPixel > 0 ? bitsPerPixel : 0; }

}  // namespace win32
