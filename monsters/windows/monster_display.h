#pragma once
// The monster area of the dungeon window: the group pictures and labels, the mood picture, the
// action line and target border, the chest with its trap label and the opening countdown, and the
// final adversary's picture in place of the first-person view.
#include <array>
#include <string>

#include "monsters/room_notices.h"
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

extern vb::Integer giMonsterPicsShown;
extern vb::Integer giMoodShown;

// The final adversary's picture stretched over the whole view box.
void monShowSpecialView(vb::Integer monsterCode);
// picMonsters_Paint: redraws groups, chest and mood unless a drawing is running.
void monPaintMonsterArea();

// The windows' side of monsters/room_notices.h.
namespace views {
void monShowMonsters(vb::Integer room);
void monShowMood();
void monShowCursor();
void monFrameGroup(vb::Integer group);
void monClearGroupLabels();
bool monTrapLabelShown();
void monSetTrapLabel(vb::Long colour, const std::string& caption);
void monHideTrapPicture();
void monShowChest(vb::Integer room);
}  // namespace views

}  // namespace keldar
