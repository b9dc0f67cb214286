#pragma once
// What the monster rules tell the dungeon window's monster area: the groups, the mood, the action
// line and target border, the chest with its trap label and the opening countdown.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// Draws the live groups (pictures side by side, labels under them) and switches the combat timer
// on while a room outside the city shows groups; a room below 0 clears the area.
void monShowMonsters(vb::Integer room);
// Shows the calm, hostile or final-adversary mood picture while monsters are present.
void monShowMood();
// The acting member's queued action line and the border round its target group's label.
void monShowCursor();
// Frames the label of this group (a border) and no other.
void monFrameGroup(vb::Integer group);
// Empties the four group labels (the end of a battle).
void monClearGroupLabels();
// Whether the trap label is showing.
bool monTrapLabelShown();
// The trap label in this colour with this caption, redrawn at once (the chest opening).
void monSetTrapLabel(vb::Long colour, const std::string& caption);
// Hides the trap picture box.
void monHideTrapPicture();
// The room's chest picture and the acting member's reading of its trap. The reading is rolled once
// per chest and member, and kept until either changes.
void monShowChest(vb::Integer room);

}  // namespace keldar
