#include "dungeon/chutes.h"

#include "characters/game_state.h"
#include "characters/wording.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "dungeon/room_change.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/messages.h"

namespace keldar {

namespace {
constexpr vb::Integer kLevitating = 3;
}

vb::Integer kelmazFallChute(vb::Integer character) {
    kelmazLoadLevel(character);
    Character& c = gudtCharacters(character);
    MazeChute chute;
    bool found = false;
    for (vb::Integer i = 0; i <= gudtLevelHeader.HighestChute && !found; ++i) {
        MazeChute record;
        if (!kelmazGetChute(i, record)) break;
        found = record.X == c.X && record.Y == c.Y && record.Drop > 0;
        if (found) chute = record;
    }
    // A chute past the maze's last level leads nowhere, like one without a record.
    if (!found || c.DungeonLevel + chute.Drop > kelmazLevelCount()) return 0;

    giLastRoom = c.Area;
    c.DungeonLevel = static_cast<vb::Integer>(c.DungeonLevel + chute.Drop);
    kelmazLoadLevel(character);
    c.Area = kelmazGetSquareArea(kelmazGetCharSquare(character));

    if (kelmazGetAutoMapValue(c.X, c.Y) == 0) {
        c.LostFlags(0) = c.LostFlags(1) = c.LostFlags(2) = -1;
        kelmazReportLost(character);
    }
    if (c.Conditions(kLevitating) != 0) return -1;

    const double a = vb::Int(vb::Rnd() * (c.DungeonLevel * 10.5));
    // A race outside the table (a damaged record) lands as the smallest size instead of ending the
    // arrival with the party half moved.
    const vb::Integer size = gudtRaces.inBounds(c.Race) ? gudtRaces(c.Race).Size : 0;
    const vb::Integer damage = vb::CInt(a * vb::Log(size + 2.0) + 5);
    const std::string hits = " " + std::to_string(damage) + " hits.";
    if (character == giActiveChar) kelAddMessage("You have fallen into a chute for" + hits);
    else if (c.DungeonLevel == gudtCharacters(0).DungeonLevel)
        kelAddMessage(kelQuotedName(character) + " has fallen into a chute for" + hits);
    c.Hits = static_cast<vb::Integer>(c.Hits - damage);
    return -1;
}

}  // namespace keldar
