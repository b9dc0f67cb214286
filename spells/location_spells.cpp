// Spells that tell or change where the party is: depth, facing, the sanctuary.
#include "characters/party_position.h"
#include "dungeon/arrival.h"
#include "dungeon/automap_window.h"
#include "dungeon/maze_file.h"
#include "dungeon/maze_view.h"
#include "dungeon/who_is_here.h"
#include "platform/vb/vb.h"
#include "shell/message_line.h"
#include "spells/cast_families.h"
#include "startup/character_record.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

using vb::Integer;

enum : Integer { LevelLost = 0, PositionLost = 1, FacingLost = 2 };

// The leader knows again: the party shares it and the views follow.
void found(Integer flag) {
    gudtCharacters(0).LostFlags(flag) = 0;
    kelmulCopyPartyOptions(0);
    kelmazLookAround(0, 0);
    if (gbAutoMapOpen) kelAutomapUpdateMap(0);
}

}  // namespace

bool castTellWhere(SpellCast& cast) {
    const Character& c = gudtCharacters(cast.caster);
    if (cast.mode == 12) {
        kelAddMessage("You are on level " + std::to_string(c.DungeonLevel) + ".");
        found(LevelLost);
    } else {
        kelAddMessage("You are facing " + gsDirections(c.Facing) + ".");
        found(FacingLost);
    }
    cast.posted = true;
    return true;
}

bool castSanctuary(SpellCast& cast) {
    Character& c = gudtCharacters(cast.caster);
    cast.target = -1;
    if (cast.mode == 16) {
        c.Sanctuary = SanctuaryCoords{c.X, c.Y, c.DungeonLevel};
        return true;
    }
    if (c.Sanctuary.X == 0 || c.Sanctuary.Y == 0) {
        kelAddMessage("\"Set Sanctuary\" has not been cast!");
        return false;
    }
    Character& leader = gudtCharacters(0);
    leader.X = c.Sanctuary.X;
    leader.Y = c.Sanctuary.Y;
    leader.DungeonLevel = c.Sanctuary.Level;
    kelmazLoadLevel(0);
    kelmazCheckStep(giLoadedLevel, 0);
    kelmazShowMaze();
    if (gbAutoMapOpen) kelAutomapUpdateMap(0);
    return true;
}

}  // namespace keldar
