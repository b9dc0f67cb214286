#pragma once
// The monster area of the dungeon window: the group pictures and labels, the mood picture, the
// action line and target border, the chest with its trap label and the opening countdown, and the
// final adversary's picture in place of the first-person view.
#include <array>
#include <string>

#include "platform/vb/types.h"

namespace vb {
class Form;
class Image;
class Label;
class PictureBox;
}  // namespace vb

namespace keldar {

// The dungeon window's controls the monster area draws on (the action line lblCombat and the combat
// timer go through the dungeon window's calls). The labels lblMonster lie inside picMonsters, whose
// scale is pixels. Any control left null is not drawn.
struct MonsterAreaControls {
    vb::Form* window = nullptr;  // frmDungeonMain (its inner width in twips sets the scale)
    vb::PictureBox* picMonsters = nullptr;
    std::array<vb::Label*, 4> lblMonster{};
    vb::Image* imgMood = nullptr;
    vb::Image* imgChest = nullptr;
    vb::PictureBox* picTrap = nullptr;
    vb::Label* lblTrap = nullptr;
    vb::PictureBox* picMaze2 = nullptr;
};
// The dungeon window hands its controls over when it loads and empty ones when it unloads.
void monSetMonsterArea(const MonsterAreaControls& controls);
// Forgets the area's controls, the group pictures fetched and the chest reading kept, as when the
// program starts.
void kelResetMonsterDisplayState();

// -1 while a drawing of the area runs: the area's repaint waits.
extern vb::Integer gbShowingMonsters;
extern vb::Integer gbShowingMood;
extern vb::Integer gbShowingChest;
extern vb::Integer giMonsterPicsShown;
extern vb::Integer giMoodShown;

// Draws the live groups (pictures side by side, labels under them) and switches the combat timer
// on while a room outside the city shows groups; a room below 0 clears the area.
void monShowMonsters(vb::Integer room);
// Shows the calm, hostile or final-adversary mood picture while monsters are present.
void monShowMood();
// The acting member's queued action line and the border round its target group's label.
void monShowCursor();
// Frames the label of this group (a border) and no other.
void monFrameGroup(vb::Integer group);
// The final adversary's picture stretched over the whole view box.
void monShowSpecialView(vb::Integer monsterCode);
// picMonsters_Paint: redraws groups, chest and mood unless a drawing is running.
void monPaintMonsterArea();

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
// "Opening Chest (n round(s) to go)" for the acting member while monsters are present.
void monShowChestCountdown();

}  // namespace keldar
