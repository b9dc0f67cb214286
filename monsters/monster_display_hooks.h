#pragma once
// What the first-person view, the party and the spells need of the monster display. The bodies in
// monster_display_hooks.cpp stand in until the monster-display issue lands them in monsters/: it
// then deletes this file.
#include "platform/vb/types.h"

namespace keldar {

// Stretches the final adversary's 200 x 200 surface ghMonsterDC over the dungeon window's view
// box in place of the composed view. Stand-in: nothing, so the box keeps what it showed.
void monShowSpecialView(vb::Integer monsterCode);

// Draws the live groups of the room (pictures and labels) on the dungeon window's monster area,
// clears it for -1, and switches the combat timer on while groups are shown. Stand-in: nothing.
void monShowMonsters(vb::Integer room);
// The encounter's mood picture. Stand-in: nothing.
void monShowMood();
// Set while monShowMonsters, monShowChest and monShowMood draw.
extern vb::Integer gbShowingMonsters;
extern vb::Integer gbShowingChest;
extern vb::Integer gbShowingMood;
// The chest picture and trap label of the room's chest. Stand-in: nothing.
void monShowChest(vb::Integer room);
// The acting member's queued action and target marker (lblCombat). Stand-in: nothing.
void monShowCursor();

}  // namespace keldar
