/*
 * Works out how far a jump spell may carry the party, then makes the jump. kelcharGetSpellSpecial
 * turns a spell level into a SpellReach; kelcharTeleport checks the typed numbers against such a
 * reach, turns them by the leader's facing and wraps them onto the level. The destination decides
 * the outcome: level 0 kills by falling, an anti-teleport square sends the party back, rock or a
 * level below the maze kills, and the rest is an arrival. The leader in slot 0 holds the position
 * throughout, and both deaths end in kelPartyDies.
 */
#include "spells/teleport.h"

#include <cstdlib>
#include <vector>

#include "characters/dead_choices.h"
#include "characters/death.h"
#include "characters/party_position.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/room_change.h"
#include "dungeon/square_arrival.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

// Limits both directions: with a limit of 30, 45 becomes 30 and -45 becomes -30.
Integer clampTo(Integer v, Integer limit) {
    if (v > limit) return limit;
    if (v < -limit) return static_cast<Integer>(-limit);
    return v;
}

Integer lastSlot() { return static_cast<Integer>(gudtCharacters.UBound()); }

void drawCursor() {
    if (gbAutoMapOpen != 0) kelAutomapDrawCursor();
}

void updateMap(Integer option) {
    if (gbAutoMapOpen != 0) kelAutomapUpdateMap(option);
}

// Leaving the maze upward: the party falls from high above the city.
void fallOnTheCity() {
    vb::MsgBox(lastSlot() == 0 ? "You have teleported hundreds of feet above the city and fallen to your death!"
                               : "The party has teleported hundreds of feet above the city and fallen to their deaths!",
               vb::vbExclamation, "Teleport");
    gudtCharacters(0).DungeonLevel = 0;
    for (Integer i = 0; i <= lastSlot(); ++i) kelcharSetDead(i, kStatusDead);
    kelPartyDies(kStatusDead);
}

void intoRock(Integer levels) {
    Character& leader = gudtCharacters(0);
    // The wording depends on the party's size, so it is chosen before kelPartyDies takes members
    // out.
    kelAddMessage(lastSlot() > 0 ? "\"" + leader.Name.trimmed() + "\" teleported into solid rock!"
                                 : std::string("You teleported into solid rock!"));
    // Only a square inside the maze is marked; a leader sent below the last level has none.
    if (leader.DungeonLevel <= levels && leader.X >= 1 && leader.X <= gudtLevelHeader.Columns && leader.Y >= 1 &&
        leader.Y <= gudtLevelHeader.Rows) {
        kelMarkAutoMapSquare(leader.X, leader.Y, SquareFlags::Rock);
        updateMap(2);
        updateMap(0);
    }
    leader.Area = 0;
    kelmulUpdatePosition(true);
    kelPartyDies(kStatusRock);
    updateMap(0);
}

}  // namespace

Integer kelWrapCoordinate(Integer v, Integer count) {
    // Returning early for a count below 1 also keeps zero out of the division.
    if (count < 1 || (v >= 1 && v <= count)) return v;
    // Int rounds down, so k is the multiple of count that brings v back in range. With count 30,
    // 32 gives k = 30 and square 2, while -30 gives k = 60 and square 30.
    const Integer k = vb::CInt(std::abs(vb::Int((v - 1.0) / count) * count));
    return static_cast<Integer>(v < 1 ? v + k : v - k);
}

void kelMarkAutoMapSquare(Integer x, Integer y, Integer bit) {
    // The argument is a bit position, not a mask: 3 would set the value 8. The OR keeps marks
    // already on the square.
    kelmazPutAutoMapValue(x, y, kelmazGetAutoMapValue(x, y) | (vb::Long{1} << bit));
}

void kelPartyDies(Integer status) {
    // A member's death takes it out of the party through the party window; stop should a death
    // leave the party as large as it was.
    for (long before = gudtCharacters.UBound() + 1; lastSlot() > 0 && gudtCharacters.UBound() < before;) {
        before = gudtCharacters.UBound();
        kelcharSetDead(0, status);
        kelcharIsDead(0);
    }
    // The loop stops at one member, who dies here. With three members UBound goes 2, 1, 0, so the
    // loop handles two deaths.
    kelcharSetDead(0, status);
    kelcharIsDead(0);
}

Integer kelcharGetSpellSpecial(Integer spell, Integer level, SpellReach& reach) {
    const Integer mode = gudtSpells(spell).EffectMode;
    const vb::Single L = static_cast<vb::Single>(level);
    if (mode == 7) {
        // CInt rounds to the nearest whole number, halves to even. Level 30 gives 0.6, so 1 + 1 =
        // 2 levels down, and 7.5, so 8 squares right and forward.
        reach.Down = static_cast<Integer>(vb::CInt(L / 50.0f) + 1);
        reach.Right = reach.Forward = vb::CInt(L / 20.0f * 5.0f);
    } else if (mode == 8) {
        reach.Right = reach.Forward = vb::CInt(L / 15.0f * 5.0f);
        reach.Down = 0;
    }
    reach.Right = clampTo(reach.Right, gudtLevelHeader.Columns);
    reach.Forward = clampTo(reach.Forward, gudtLevelHeader.Rows);
    reach.Down = clampTo(reach.Down, kelmazLevelCount());
    return mode == 7 || mode == 8 ? -1 : 0;
}

TeleportResult kelcharTeleport(const std::string& mode, const std::string& coordinates, const SpellReach& reach) {
    if (coordinates.empty()) return TeleportResult::None;
    TeleportResult result = TeleportResult::None;
    const bool ran = kelGuard("MAINMOD2:kelcharTeleport", ".  Please Report.", [&] {
        Character& leader = gudtCharacters(0);
        const Integer fromLevel = leader.DungeonLevel, fromX = leader.X, fromY = leader.Y;
        // Both are recorded before the leader moves, while they still describe the place being
        // left.
        giLastRoom = leader.Area;
        giLoadedLevel = leader.DungeonLevel;

        std::vector<Integer> n;
        // Val reads a leading number and gives 0 for other text, so "3,abc" becomes 3 and 0.
        for (const std::string& piece : vb::Split(coordinates, ",")) n.push_back(vb::CInt(vb::Val(piece)));
        if (n.size() < 2) return;
        const bool teleport = mode == "TELEPORT";
        const bool down = teleport && n.size() >= 3;
        const Integer A = n[0], B = n[1];
        // Checked before the leader changes, so a refusal has nothing to undo. A third number
        // outside TELEPORT mode is ignored, not refused.
        if (std::abs(A) > reach.Right || std::abs(B) > reach.Forward || (down && std::abs(n[2]) > reach.Down)) {
            kelAddMessage("The passed coords of '" + coordinates +
                          "' are out of the power level of this spell.  Try a closer location...");
            return;
        }

        Integer x = leader.X, y = leader.Y;
        // A is squares to the right and B squares forward. From (10, 10) facing 2, "3,5" leads to
        // x = 15 and y = 7.
        switch (leader.Facing) {
        case 1:
            x = static_cast<Integer>(x + A);
            y = static_cast<Integer>(y + B);
            break;
        case 2:
            x = static_cast<Integer>(x + B);
            y = static_cast<Integer>(y - A);
            break;
        case 3:
            x = static_cast<Integer>(x - A);
            y = static_cast<Integer>(y - B);
            break;
        case 4:
            x = static_cast<Integer>(x - B);
            y = static_cast<Integer>(y + A);
            break;
        default: break;
        }
        // Wrapped by the level's own size: a fixed step of 30 squares would leave a jump on a level
        // of another size outside it.
        leader.X = kelWrapCoordinate(x, gudtLevelHeader.Columns);
        leader.Y = kelWrapCoordinate(y, gudtLevelHeader.Rows);
        kelPlayWave(Sound::Teleport);

        const Integer levels = kelmazLevelCount();
        if (down && n[2] != 0) {
            leader.DungeonLevel = static_cast<Integer>(leader.DungeonLevel + clampTo(n[2], levels));
            if (leader.DungeonLevel >= 1 && leader.DungeonLevel <= levels) kelmazLoadLevel(0);
            else if (leader.DungeonLevel < 0) leader.DungeonLevel = 0;
        }
        drawCursor();

        if (leader.DungeonLevel == 0) {
            fallOnTheCity();
            result = TeleportResult::Died;
            return;
        }
        const vb::Long flags = kelmazGetSquareFlags(kelmazGetSquareIndex(leader.X, leader.Y));
        if (SquareFlags::has(flags, SquareFlags::AntiTeleport)) {
            kelAddMessage("Anti-teleport at the destination!");
            // Must come before the leader is put back, since the mark goes to the leader's current
            // level and square.
            kelMarkAutoMapSquare(leader.X, leader.Y, SquareFlags::AntiTeleport);
            leader.DungeonLevel = fromLevel;
            leader.X = fromX;
            leader.Y = fromY;
            kelmazLoadLevel(0);
            drawCursor();
            return;
        }
        // A level below the maze was not loaded above, and it ends like solid rock.
        if (!SquareFlags::has(flags, SquareFlags::Rock) && leader.DungeonLevel <= levels) {
            result = TeleportResult::Arrived;
            kelmazCheckStep(giLoadedLevel, 0);
            kelmazShowMaze();
            updateMap(0);
            return;
        }
        intoRock(levels);
        result = TeleportResult::Died;
    });
    // A run-time error discards a result already set, such as Arrived before a failing
    // kelmazCheckStep.
    return ran ? result : TeleportResult::None;
}

}  // namespace keldar
