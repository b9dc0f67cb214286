#pragma once
// The dungeon's commands for the acting character: stepping and turning, stairs and chutes, talk,
// fight, cancel, open, joining, target groups and the quick slots. The dungeon window's keys run them.
#include <cstdint>

#include "platform/vb/types.h"

namespace keldar {

enum class DungeonTurn : std::uint8_t { Right, Left, About };

// Before a step or turn: false (nothing happens) while paused, or while the acting character is
// paralysed or opening a chest; an opening under attack is cancelled first.
bool kelDungeonReadyToMove();
// The leader steps forward, or bumps into the wall; false when hostile monsters block the way
// (and strike at once).
bool kelDungeonStep();
// The leader turns and the view follows; the automap too when mapFollows.
void kelDungeonTurn(DungeonTurn turn, bool mapFollows);
// The other members face where the leader faces.
void kelDungeonFaceWithLeader();
// Up or down the stairs of the party's square, or down its chute; false while paused.
bool kelDungeonStairs();
// The acting character talks to the target group; false while paused.
bool kelDungeonTalk();
void kelDungeonFight();
// Cancels the acting character's queued action while monsters are present.
void kelDungeonCancel();
// Opens the room's chest, or starts (or cancels) the count-down of an opening under attack.
void kelDungeonOpenChest();
// Takes as many of the joining monsters as there are free companion slots.
void kelDungeonJoin();
// Group 1 to 4 becomes the acting character's target while monsters are present.
void kelDungeonTarget(vb::Integer group);
// Uses quick slot 0 to 9: an item, or a spell (queued in a fight, else cast at once).
void kelDungeonQuickSlot(vb::Integer slot);
// True when the party's options may be set (no monsters about); else tells why not.
bool kelDungeonMayShowPartyOptions();

// The rounds the acting character needs for a chest opened under attack, from its thieving chance.
vb::Integer kelcharChestRounds(vb::Single chance);

}  // namespace keldar
