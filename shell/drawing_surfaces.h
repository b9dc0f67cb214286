#pragma once
// The game's connection to the graphic server and the pictures it keeps at hand: the server
// object, the picture constants, and the memory drawing surfaces the first-person view and the
// automap are composed from; plus background tiling and the palette.
#include <QImage>

#include <string>

#include "platform/com/automation.h"
#include "platform/vb/types.h"

namespace vb {
class Form;
class PictureBox;
}  // namespace vb

namespace keldar {

// The one object of the graphic server; Nothing until kelmazConfigureDCs and after kelReleaseDCs.
extern com::Object gobjGraphicServer;
// Sides of a monster and of an item picture in pixels (server strings 2 and 4).
extern vb::Integer giMonsterPicSize;
extern vb::Integer giItemPicSize;

// The memory drawing surfaces (device-context handles, 0 while not created).
extern vb::Long ghViewDC;    // 210 x 210, the view being composed
extern vb::Long ghPic100DC;  // picture 100, the wall and door sheet
extern vb::Long ghPic103DC;
extern vb::Long ghPic104DC;
extern vb::Long ghPic105DC;
extern vb::Long ghPic106DC;
extern vb::Long ghPic107DC;
extern vb::Long ghPic108DC;  // the automap's icon strip
extern vb::Long ghPic110DC;  // the mask of 103
extern vb::Long ghPic111DC;
extern vb::Long ghWorkDC;     // no bitmap of its own; callers select one in for a copy
extern vb::Long ghMonsterDC;  // never created

// Creates the server object (registering the library once when that fails) and the surfaces.
void kelmazConfigureDCs();
// Creates the server object into gobjGraphicServer; false on any failure, with no message.
bool kelCreateGraphicServer();
// A picture of the server as a 32-bit image; an empty one when the server cannot deliver it.
QImage kelServerPicture(vb::Integer number);
// An icon of the server (its 32-pixel image, with its transparent parts); empty when it has none.
QImage kelServerIcon(vb::Integer number);
// Frees every surface and drops the server object.
void kelReleaseDCs();

// Fill a window's or a picture box's inner area with copies of the source's picture (the tile),
// from the top left, one column and one row more than fit whole; nothing while gbNoTiling is set.
// Both keep their scale modes.
void kelTileForm(vb::PictureBox& source, vb::Form& target);
void kelTilePicture(vb::PictureBox& source, vb::PictureBox& target);
// Fills the frame window's client window with the tile shown in the source window and context
// (always, whatever gbNoTiling says).
void kelTileMDIClient(vb::Long& sourceWnd, vb::Long& sourceDC, vb::Long& frameWnd);
// Realizes the palette of the main window's picPalette (picture 2000's).
void kelRealizePalette();

// How long the start-up waits for the registration tool to finish before it tries again.
constexpr int kRegistrationWaitMs = 5000;

}  // namespace keldar
