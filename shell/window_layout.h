#pragma once
// The window-slot table and the child-window placement: each game window's design size, the size
// its controls were last scaled at, its open window and the character it shows; the places a new
// character's windows get; keeping a window on the screen; the window the focus returns to; the
// timed pause.
//
// Every game window of a slot S takes its place when it loads:
//     kelTakeWindowPlace(*this, S, ...);   // Tag "NEW", the leader's saved place, slot reset, handle
//     kelApplyFonts(*this); kelKeepFormOnScreen(*this); kelScaleForm(*this, gudtWindowSlots(S));
// (the last three in the window's own order) and gives its slot up when it unloads, after saving
// its place into the characters: kelLeaveWindowSlot(S).
#include "platform/forms/form_ref.h"
#include "platform/vb/types.h"
#include "startup/character_record.h"
#include "startup/messages.h"
#include "startup/screen_state.h"

namespace vb {
class Form;
}

namespace keldar {

struct WindowSlot {
    vb::Integer DefaultWidth = 0;   // twips (slot 18: pixels)
    vb::Integer DefaultHeight = 0;  // twips (slot 18: pixels)
    vb::Integer ScaledHeight = 0;   // 0 = never scaled
    vb::Integer ScaledWidth = 0;
    vb::Long WindowHandle = 0;  // 0 while the slot's window is closed
    vb::Integer ShownChar = 0;
};

extern vb::FixedArray<WindowSlot, 0, 20> gudtWindowSlots;

// The slot of the automap, whose default size is in pixels.
constexpr vb::Integer kAutoMapSlot = 18;

// The main window's usable size in twips: its size while maximized, else the screen's (the main
// window keeps them from its Resize).
extern vb::Integer giMainWidth;
extern vb::Integer giMainHeight;
// The city window, city sub-window or dungeon window the focus returns to, or none.
extern vb::FormRef gfrmCurrentForm;

// Fills the design sizes of the slots; every other field starts at 0.
void kelInitWindowLayout();

// Gives gudtCharacters(giActiveChar) the places and sizes its windows first open at, laid out for
// the client window the game runs in (kelLayOutWindows).
void kelcharDefaultWindows();

// The size of the main window's client area, where the game windows live, in twips: the client
// window's while the main window is maximized, else the screen's less a caption.
struct ClientArea {
    double width = 0, height = 0;
};
ClientArea kelClientArea();

// Lays a character's windows out for a client area: the character sheet with the party window and
// the messages below it on the left, the city or dungeon window beside them, the objects window
// under the dungeon, the automap in the largest room left; none overlaps another. Every window is
// grown or shrunk by one scale, the largest that fits, at most the screen's size against 800 x 600
// (divided by largeFonts); the city's buildings get the same scale and centre themselves (Left and
// Top 0). The scale used is returned.
double kelLayOutWindows(vb::FixedArray<CharWindowPos, 0, 20>& pos, ClientArea area, double largeFonts = 1);

// Slot 1 has no window: its Left and Top keep the client area (twips) the character's places were
// laid out or last saved in, so that they can follow the game to a screen of another size.
constexpr vb::Integer kPlacesAreaSlot = 1;
void kelRecordPlacesArea(vb::FixedArray<CharWindowPos, 0, 20>& pos, ClientArea area);
// Places saved in another client area are scaled to this one (places by the change of each side,
// sizes by the smaller change, so that no window grows out of shape); every place then keeps its
// window inside the area.
void kelFitWindowPlaces(vb::FixedArray<CharWindowPos, 0, 20>& pos, ClientArea area);
// A place made one a window can take inside the area: its size from 0 to the area's, moved as
// little as it takes to keep the window inside, and a state a window can have (normal for any
// other). A damaged or hostile record then can neither overflow a size, ask for a window of
// gigabytes nor put one where it cannot be reached.
void kelKeepPlaceInArea(CharWindowPos& place, ClientArea area);
// The place a slot's window takes from the party leader's record, through kelKeepPlaceInArea for
// the client area: the one way every window reads its saved place.
CharWindowPos kelSavedWindowPlace(vb::Integer slot);

// The first steps of a slot window's Load: Tag "NEW"; the place saved in the leader's WindowPos(S)
// (centred with kelCentreBuilding instead when centreWhenUnsaved and the saved Left and Top are both 0;
// the slot's default size when defaultSizeWhenUnsaved and the saved Width or Height is 0); the
// slot's scaled size reset to its design size; the window's handle recorded; Tag empty again.
void kelTakeWindowPlace(vb::Form& form, vb::Integer slot, bool centreWhenUnsaved = false,
                        bool defaultSizeWhenUnsaved = false);
// Where a building with no saved place opens: over the city window's middle (not left of or
// above it) and inside the client area; centred with CenterForm while no city window is shown.
void kelCentreBuilding(vb::Form& form);
// The last step of a slot window's Unload: the slot has no window any more.
void kelLeaveWindowSlot(vb::Integer slot);

// A window whose Left lies beyond the screen's width goes to Left 0, one whose Top lies below the
// screen's height to Top 0 (a window exactly at the edge stays).
void kelKeepFormOnScreen(vb::Form& form);
// Remembers the window the focus returns to (null for none); errors are ignored.
void kelSetCurrentForm(vb::Form* form);
// Gives the focus to the remembered window; any error (none remembered, hidden, disabled) is
// ignored.
void kelFocusCurrentForm();

}  // namespace keldar

namespace keldar::views {

// kelPause's part: waits until the timer has moved by the seconds given, processing no window
// events; returns at once while gbMazeBusy is set. On the tests' manual clock it does not wait.
void kelPause(vb::Single seconds);

}  // namespace keldar::views
