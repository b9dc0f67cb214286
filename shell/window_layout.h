#pragma once
// The window-slot table: each game window's design size, the size its controls were last scaled
// at, its open window and the character it shows.
#include "platform/vb/types.h"

namespace keldar {

struct WindowSlot {
    vb::Integer DefaultWidth = 0;   // twips (slot 18: pixels)
    vb::Integer DefaultHeight = 0;  // twips (slot 18: pixels)
    vb::Integer ScaledHeight = 0;   // 0 = never scaled
    vb::Integer ScaledWidth = 0;
    vb::Long WindowHandle = 0;      // 0 while the slot's window is closed
    vb::Integer ShownChar = 0;
};

extern vb::FixedArray<WindowSlot, 0, 20> gudtWindowSlots;

// Fills the design sizes of the slots; every other field starts at 0.
void kelInitWindowLayout();

}  // namespace keldar
