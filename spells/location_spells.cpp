// Spells that tell or change where the party is, or where someone or something else is: depth,
// facing, the sanctuary, the map around, stored characters and the seer's searches.
#include <cstdlib>

#include "characters/game_state.h"
#include "characters/party_position.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/square_arrival.h"
#include "dungeon/who_is_here.h"
#include "guilds/locating.h"
#include "platform/vb/vb.h"
#include "spells/cast_families.h"
#include "spells/teleport.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

using vb::Integer;

// Indexes into a character's LostFlags. A flag of -1 means lost, as castMapAround tests it, and
// found() writes 0 to clear it.
enum : Integer { LevelLost = 0, PositionLost = 1, FacingLost = 2 };

// The leader knows again: the party shares it and the views follow.
void found(Integer flag) {
    // The leader's flag must be cleared before the options are copied, or the party would be given
    // the old value.
    gudtCharacters(0).LostFlags(flag) = 0;
    kelmulCopyPartyOptions(0);
    kelmazLookAround(0, 0);
    if (gbAutoMapOpen) kelAutomapUpdateMap(0);
}

std::string quotedName(const Character& c) { return "\"" + vb::RTrim(c.Name.str()) + "\""; }

// Where the stored character stands, seen from the acting character turned the caster's way.
std::string whereFrom(const Character& them, Integer facing) {
    const Character& me = gudtCharacters(giActiveChar);
    Integer right = 0, forward = 0;
    std::string join = ", and down ";
    // Facing 1 looks towards rising Y, 2 towards rising X, 3 towards falling Y and 4 towards
    // falling X. With me at (5,5) and them at (8,3), facing 1 gives right 3, forward -2, while
    // facing 2 gives right 2, forward 3. Negative numbers mean left or behind.
    switch (facing) {
    case 1:
        right = them.X - me.X;
        forward = them.Y - me.Y;
        join = ",  and down ";
        break;
    case 2:
        right = me.Y - them.Y;
        forward = them.X - me.X;
        break;
    case 3:
        right = me.X - them.X;
        forward = me.Y - them.Y;
        break;
    case 4:
        right = them.Y - me.Y;
        forward = me.X - them.X;
        break;
    default: return "";
    }
    // The last number is positive when the other character is deeper, since level 0 is the city
    // and levels count downwards.
    return quotedName(them) + " is right " + std::to_string(right) + ", forward " + std::to_string(forward) + join +
           std::to_string(them.DungeonLevel - me.DungeonLevel) + ".";
}

}  // namespace

bool castLocate(SpellCast& cast) {
    const Integer r = kelAskSpellTarget(cast, "Locate Who?", QuestionMode::Locate);
    if (r == -1) return false;
    const Character them = kelReadRosterCharacter(r);
    const Character& c = gudtCharacters(cast.caster);
    // Depth is tested before the city, so the order decides the message: for a character on level
    // 0, a caster on level 3 reads that they are in the city, but a caster on level 4 reads that
    // they are too far away.
    if (std::abs(them.DungeonLevel - c.DungeonLevel) >= 4)
        kelAddMessage(quotedName(them) + " is too far away to locate.");
    else if (them.DungeonLevel == 0) kelAddMessage(quotedName(them) + " is in the city.");
    else kelAddMessage(whereFrom(them, c.Facing));
    cast.posted = true;
    return true;
}

// Moves a stored character to the leader's square by rewriting its file record. With the leader on
// level 5, someone on level 5 or level 4 can be fetched, but someone on level 2 cannot. A target
// out of reach still returns true, so only a cancelled prompt returns false.
bool castFetch(SpellCast& cast) {
    const Integer r = kelAskSpellTarget(cast, "Fetch Who?", QuestionMode::Fetch);
    if (r == -1) return false;
    CharFile file;
    Character them;
    const long record = gudtCharRoster(r).RecordNo;
    file.read(record, them);
    const Character& leader = gudtCharacters(0);
    // Deeper than the third level it comes from anywhere.
    if (them.DungeonLevel == leader.DungeonLevel || them.DungeonLevel > 3) {
        them.DungeonLevel = leader.DungeonLevel;
        them.X = leader.X;
        them.Y = leader.Y;
        them.Area = leader.Area;
        // The record goes back under the number it was read from, and the roster entry in memory
        // then gets the same area and level, so that the two agree.
        file.write(record, them);
        gudtCharRoster(r).Area = leader.Area;
        gudtCharRoster(r).DungeonLevel = leader.DungeonLevel;
        kelAddMessage("Fetch of " + quotedName(them) + " was successful!");
    } else {
        kelAddMessage(quotedName(them) + " is not within reach from here!");
    }
    file.close();
    kelmazLookAround(0, 0);
    cast.posted = true;
    return true;
}

bool castSeerSearch(SpellCast& cast) {
    // Mode 101 searches for an item and any other mode for a monster. The local result hides the
    // helper found() here, so no lost flag is touched.
    const bool found = cast.mode == 101 ? modLocateItem(cast.caster, cast.spell, cast.L)
                                        : modLocateMonster(cast.caster, cast.spell, cast.L);
    if (!found) return false;
    cast.target = -1;
    return true;
}

bool castMapAround(SpellCast& cast) {
    const Character& c = gudtCharacters(cast.caster);
    // The squares are marked by the caster's real coordinates, so marking them while level or
    // position is lost would give those away. A lost facing does not matter here.
    if (c.LostFlags(PositionLost) == -1 || c.LostFlags(LevelLost) == -1) {
        kelAddMessage("You cannot cast this spell when lost!");
        return false;
    }
    // The radius grows with the spell level: level 1 gives 1, level 100 gives Int(1.18) + 1 = 2,
    // and level 255 gives 4.
    const Integer R = static_cast<Integer>(vb::Int(cast.L / 255.0 * 3) + 1);
    const Integer cols = gudtLevelHeader.Columns, rows = gudtLevelHeader.Rows;
    // Both loops start one square early to take in a border column and row. Radius 1 therefore
    // visits 4 by 4 squares, of which 3 by 3 are fully revealed.
    for (Integer x = static_cast<Integer>(c.X - R - 1); x <= c.X + R; ++x) {
        for (Integer y = static_cast<Integer>(c.Y - R - 1); y <= c.Y + R; ++y) {
            // Only the lookups use wrapped coordinates. The border tests below compare the
            // unwrapped x and y, so they also hold where the area crosses the edge of the level.
            const Integer wx = kelWrapCoordinate(x, cols), wy = kelWrapCoordinate(y, rows);
            const vb::Long flags = kelmazGetSquareFlags(kelmazGetSquareIndex(wx, wy));
            vb::Long mask = kelmazGetAutoMapValue(wx, wy);
            // Only the walls the squares west and south of the area share with it.
            vb::Long shown = 0x0FFFFFFF;
            if (x == c.X - R - 1) shown = 0b010101;
            else if (y == c.Y - R - 1) shown = 0b101010;
            // Merging with the stored value keeps what the party had already mapped on this
            // square.
            mask |= flags & shown;
            // The corner where border column and border row meet shares no wall with the area, so
            // nothing is stored for it.
            if (x == c.X - R - 1 && y == c.Y - R - 1) continue;
            kelmazPutAutoMapValue(wx, wy, mask);
            if (gbAutoMapOpen) kelAutomapUpdateMap(4, wx, wy);
        }
    }
    cast.target = -1;
    return true;
}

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

// Mode 16 stores the caster's position and any other mode returns there. The sanctuary belongs to
// the caster, but it is the leader's coordinates that are moved.
bool castSanctuary(SpellCast& cast) {
    Character& c = gudtCharacters(cast.caster);
    cast.target = -1;
    if (cast.mode == 16) {
        c.Sanctuary = SanctuaryCoords{c.X, c.Y, c.DungeonLevel};
        return true;
    }
    // A zero X or Y stands for a sanctuary that was never set, so the cast is refused before the
    // leader is changed.
    if (c.Sanctuary.X == 0 || c.Sanctuary.Y == 0) {
        kelAddMessage("\"Set Sanctuary\" has not been cast!");
        return false;
    }
    Character& leader = gudtCharacters(0);
    leader.X = c.Sanctuary.X;
    leader.Y = c.Sanctuary.Y;
    leader.DungeonLevel = c.Sanctuary.Level;
    // The leader's new position is in place before the level is loaded, and giLoadedLevel is read
    // only after the load. The arrival check and the maze view come last because they depend on
    // both.
    kelmazLoadLevel(0);
    kelmazCheckStep(giLoadedLevel, 0);
    kelmazShowMaze();
    if (gbAutoMapOpen) kelAutomapUpdateMap(0);
    return true;
}

}  // namespace keldar
