#pragma once
// Pictures of the program's own: its icon and the main menu's artwork.
#include <QImage>

namespace keldar {

// The program's icon, 32 x 32.
QImage kelProgramIcon();
// The main menu's artwork (600 x 400), built into the program; a plain picture of our own when
// the build had none.
QImage kelMenuPicture();

}  // namespace keldar
