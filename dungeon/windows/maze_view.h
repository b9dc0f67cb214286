#pragma once
// The first-person view: the wall slots seen from the leader's square and facing, and the 200 x 200
// view composed from the half-view pictures, door sprites, fog and floor bands, then stretched
// onto the dungeon window's view box.
//
// Slots (left half; the right half mirrors 1->3, 4->5, 6->8, 9->10, 11->12, 15->16):
//    1 front wall of the square to the left      2 front wall of the party's square
//    4 the party's left wall                     6 front wall of the square ahead-left
//    7 front wall of the square ahead            9 slot 6 seen past 11 or past 2
//   11 left wall of the square ahead            15 slot 6 seen past 4 or past 1
// A filled slot holds 1 for the edge of the level or 10 + the side bit of the square that holds
// the wall (10/11 wall, 12/13 door, 14/15 secret door, which looks like a wall).
#include <functional>

#include "dungeon/dungeon_notices.h"
#include "platform/vb/types.h"

namespace keldar {

// The view's wall slots 0 to 25 (1 to 12, 15 and 16 are filled) as the last drawing left them; the
// dungeon key commands read slot 2.
extern vb::FixedArray<vb::Integer, 0, 25> giViewSlots;
// The door positions 1 to 8 of the last drawing: bit 1 a left or centre door, bit 2 a right door.
extern vb::FixedArray<vb::Long, 0, 8> glViewDoors;
// The half-view pictures of the last drawing, 0 the left and 1 the right; 0 is the open half.
extern vb::FixedArray<vb::Integer, 0, 1> giViewHalves;

// Clears slots 1 to 25 and fills them for the leader's square and facing on the loaded level: the
// edge of the level, the sides of the nine squares in view, then the hiding rules.
void kelmazFillViewSlots();
// Nearer walls hide farther ones: a far wall moves to the slot that shows only the part of it
// still visible (its value goes with it), and walls nothing of which can be seen are cleared.
void kelmazApplyHidingRules();
// The half-view picture the slots call for: the left half (right false) or its mirror.
vb::Integer kelmazHalfPicture(bool right);

namespace views {
// Draws the view: slots, halves, doors (or fog), floor band, the stretch onto the view box, then
// the perception of the square ahead and the location caption. Nothing in the city or while the
// leader is not alive.
void kelmazShowMaze();
}  // namespace views

// The dungeon window's view box picMaze2 as a drawing target: its device context and inner size in
// pixels (hDC 0: nowhere to show the view).
struct ViewBox {
    vb::Long hDC = 0;
    vb::Long width = 0;
    vb::Long height = 0;
};
// The dungeon window hands over its view box and the border switch of its frame shpMazeBox (solid
// while a drawing runs, refreshed at once) when it loads, and empty functions when it unloads.
// Without a box the view is still composed into ghViewDC.
void kelmazSetViewWindow(std::function<ViewBox()> box, std::function<void(bool solid)> frame);

}  // namespace keldar
