#pragma once
// The queued combat action of every party slot: what the member does in its next turn, at which
// group, and the gold pickpockets took from it during the encounter.
#include "platform/vb/types.h"

namespace keldar {

struct CombatAction {
    vb::Integer Action = 0;        // 0 none, 1 fight, 2 defend (a queued spell travels in Spell)
    vb::Integer Spell = -1;        // -1 none; 0-999 a spell position; 1000 + n spell n of the item in ItemSlot
    vb::Integer TargetGroup = -1;  // -1 none, else a slot of gudtRoomGroups
    vb::Integer ItemSlot = -1;     // -1 none, else a carried-item slot
    vb::Currency GoldStolen;
    friend bool operator==(const CombatAction&, const CombatAction&) = default;
};

// Spell codes from this number on are cast from an item.
constexpr vb::Integer kItemSpellBase = 1000;

// One per party slot (slot i belongs to gudtCharacters(i)); slot 4 is never occupied.
extern vb::FixedArray<CombatAction, 0, 4> gudtCombatActions;
// True while the fight is being set up; the monster area draws nothing meanwhile.
extern bool gbLoadingFight;

// A new encounter: every member's action, spell, item slot and stolen gold reset; targets kept.
void kelmulClearCombatActions();
// A party member left slot piSlot: the actions of the slots after it, up to piUpper, move down one
// place with their members.
void kelMoveCombatActionsDown(vb::Integer piSlot, vb::Integer piUpper);

}  // namespace keldar
