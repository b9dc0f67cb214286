#pragma once
// Pictures of the program's own: its icon and the main menu's artwork.
#include <QImage>

namespace keldar {

// The program's icon, 32 x 32, built into the program.
QImage kelProgramIcon();
// The main menu's artwork (600 x 400), built into the program (a plain one when the build had no
// art).
QImage kelMenuPicture();

}  // namespace keldar
