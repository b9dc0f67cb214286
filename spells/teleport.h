#pragma once
// The jumps of the teleport and displacement spells: how far a spell reaches at a spell level,
// and the jump itself from typed coordinates relative to the leader's facing.
#include <string>

#include "platform/vb/types.h"

namespace keldar {

// The most squares (and levels) typed coordinates may move the party.
struct SpellReach {
    vb::Integer Right = 0;
    vb::Integer Forward = 0;
    vb::Integer Down = 0;
};

// Fills the reach of a teleport (effect mode 7) or displacement (8) at spell level `level` and
// returns -1; for any other spell the reach is left as it came and 0 is returned. Either way the
// reach is clamped to the loaded level's size and the maze's depth.
vb::Integer kelcharGetSpellSpecial(vb::Integer spell, vb::Integer level, SpellReach& reach);

enum class TeleportResult { None, Arrived, Died };

// Jumps the party by "right,forward[,down]" (down for "TELEPORT" only). None: nothing typed, fewer
// than two numbers, out of reach (the party has not moved), anti-teleport at the destination (it
// is put back), or a run-time error (reported). Died: the jump ended above the city or in rock.
TeleportResult kelcharTeleport(const std::string& mode, const std::string& coordinates, const SpellReach& reach);

// A coordinate past either edge of a level of `count` squares, brought in from the far side.
vb::Integer kelWrapCoordinate(vb::Integer v, vb::Integer count);

// Sets bit `bit` of square (x, y)'s automap value on the leader's level.
void kelMarkAutoMapSquare(vb::Integer x, vb::Integer y, vb::Integer bit);

// The whole party dies with that status, one by one from the leader (a member's death takes it
// out of the party), the last one with its dead screen.
void kelPartyDies(vb::Integer status);

}  // namespace keldar
