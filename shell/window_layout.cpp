#include "shell/window_layout.h"

namespace keldar {

vb::FixedArray<WindowSlot, 0, 20> gudtWindowSlots;

void kelInitWindowLayout() {
    static const vb::Integer sizes[21][2] = {
        {4110, 5520}, {0, 0},       {4185, 3510}, {7125, 1560}, {0, 0},       {6600, 4455}, {0, 0},
        {7710, 4335}, {0, 0},       {0, 0},       {7320, 4080}, {7290, 4785}, {5805, 4200}, {9240, 6660},
        {3900, 1875}, {6315, 4350}, {5670, 3735}, {4485, 1935}, {458, 493},   {5910, 3420}, {0, 0},
    };
    for (long s = 0; s <= 20; ++s) {
        gudtWindowSlots(s) = WindowSlot{};
        gudtWindowSlots(s).DefaultWidth = sizes[s][0];
        gudtWindowSlots(s).DefaultHeight = sizes[s][1];
    }
}

}  // namespace keldar
