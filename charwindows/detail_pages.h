#pragma once
// What the item and companion detail pages share.
#include "platform/vb/types.h"

namespace vb {
class PictureBox;
}

namespace keldar {

class frmCharStat1Form;

// Stretches the server's square picture `number` (size × size) onto `pic` as a square of `side`
// pixels at (left, top); raises error 91 when the server has no such picture.
void stretchServerPicture(vb::PictureBox& pic, vb::Integer number, vb::Integer size, double left, double top,
                          double side);

// The companion detail page of gudtTempCompanion.
void showCompanionDetail(frmCharStat1Form& sheet);

}  // namespace keldar
