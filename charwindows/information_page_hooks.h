#pragma once
// What the character sheet needs of the talk with a creature. The body in
// information_page_hooks.cpp stands in until that talk lands (and then this file goes).
#include "platform/vb/types.h"

namespace keldar {

// The Misc page's "Talk With..." button: the acting character talks with the creature the page
// shows. Stand-in: nothing.
void kelcharTalkWithCreature();

}  // namespace keldar
