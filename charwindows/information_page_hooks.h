#pragma once
// What the character sheet needs of its information pages and of the talk with a creature. The
// bodies in information_page_hooks.cpp stand in until those pages land (and then this file goes).
#include "platform/vb/types.h"

namespace keldar {

// Draws the page of an information request on the sheet (kinds 1 to 12, arguments a to e).
// Stand-in: only kind 2, which draws no page: the acting character's level and quest messages.
void kelcharShowInfo(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);
// The Misc page's "Talk With..." button: the acting character talks with the creature the page
// shows. Stand-in: nothing.
void kelcharTalkWithCreature();

}  // namespace keldar
