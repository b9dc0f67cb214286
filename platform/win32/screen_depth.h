#pragma once
// The display's colour depth, shared by GetDeviceCaps(BITSPIXEL) and the forms layer's Screen, so
// both always agree. Tests inject a depth (8 to take the game's 256-colour branches).
namespace win32 {

// The injected depth, else the primary screen's (32 when there is no screen).
int screenBitsPerPixel();
// Injects a depth; 0 returns to the real screen's.
void setScreenBitsPerPixel(int bitsPerPixel);

}  // namespace win32
