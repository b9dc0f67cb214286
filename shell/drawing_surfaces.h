#pragma once
// The game's connection to the graphic server and the pictures it keeps at hand: the server
// object, the picture constants, and the memory drawing surfaces the first-person view and the
// automap are composed from; plus background tiling and the palette.
#include <functional>
#include <string>

#include "platform/com/automation.h"
#include "platform/vb/types.h"

namespace keldar {

// The one object of the graphic server; Nothing until kelmazConfigureDCs and after kelReleaseDCs.
extern com::Object gobjGraphicServer;
// Sides of a monster and of an item picture in pixels (server strings 2 and 4).
extern vb::Integer giMonsterPicSize;
extern vb::Integer giItemPicSize;

// The memory drawing surfaces (device-context handles, 0 while not created).
extern vb::Long ghViewDC;     // 210 x 210, the view being composed
extern vb::Long ghPic100DC;   // picture 100, the wall and door sheet
extern vb::Long ghPic103DC;
extern vb::Long ghPic104DC;
extern vb::Long ghPic105DC;
extern vb::Long ghPic106DC;
extern vb::Long ghPic107DC;
extern vb::Long ghPic108DC;   // the automap's icon strip
extern vb::Long ghPic110DC;   // the mask of 103
extern vb::Long ghPic111DC;
extern vb::Long ghWorkDC;     // no bitmap of its own; callers select one in for a copy
extern vb::Long ghMonsterDC;  // never created

// Creates the server object (registering the library once when that fails) and the surfaces.
void kelmazConfigureDCs();
// Creates the server object into gobjGraphicServer; false on any failure, with no message.
bool kelCreateGraphicServer();
// Frees every surface and drops the server object.
void kelReleaseDCs();

// How long the start-up waits for the registration tool to finish before it tries again.
constexpr int kRegistrationWaitMs = 5000;

// Seams to the start-up: the welcome window's loading label (connected while the welcome window
// is shown) and the orderly shut-down kelEndProgram, which the abort path calls.
void kelSetLoadingCaptionHandler(std::function<void(const std::string&)> handler);
void kelSetEndProgramHandler(std::function<void()> handler);

// Fills the frame's client window with copies of the tile held by the source window and context.
void kelTileMDIClient(vb::Long& sourceWindow, vb::Long& sourceDC, vb::Long& frameWindow);
// Realizes the palette of the main window's picture holder "picPalette"; on a true-colour display
// realizing it changes nothing, but the calls are kept where the game makes them.
void kelRealizePalette();

}  // namespace keldar
