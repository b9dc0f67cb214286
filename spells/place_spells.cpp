/*
 * Carries out the spells that act on a square by its position: jumps to typed coordinates, a step
 * through whatever lies ahead, and a probe for rock. kelcharCastSpell2 settles the spell level,
 * announces the spell and picks a helper by effect mode. The helpers return -1 when the cast
 * counts and 0 when it does not, and set posted once they have reported the outcome. Both moving
 * spells first ask antiTeleportHere, then change the leader's position, and redraw the automap
 * only while it is open. The probe reads the caster's position and moves nobody.
 */
#include "spells/place_spells.h"

#include <string>

#include "characters/death.h"
#include "characters/party_position.h"
#include "characters/questions.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/maze_image.h"
#include "dungeon/perception.h"
#include "dungeon/square_arrival.h"
#include "platform/vb/vb.h"
#include "spells/spell_lookups.h"
#include "spells/teleport.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"

namespace keldar {

namespace {

using vb::Integer;

bool automapOpen() { return gbAutoMapOpen != 0; }

// The leader's own square forbids it: known for certain from now on.
bool antiTeleportHere() {
    // Tests the square the leader stands on, not the caster's. When the flag is found, the square
    // is marked as perceived before the map is redrawn, so that the redraw can show it.
    if (!SquareFlags::has(kelmazGetSquareFlags(kelmazGetCharSquare(0)), SquareFlags::AntiTeleport)) return false;
    kelmazPerceiveSquare(SquareFlags::AntiTeleport, -1);
    if (automapOpen()) kelAutomapUpdateMap(3);
    kelAddMessage("Anti-Teleport area!");
    return true;
}

// Teleport (mode 7) and displacement (8): the coordinates are asked and the party jumps.
Integer jump(Integer spell, Integer mode, Integer L, bool& posted) {
    // The ban on the current square is checked before the question, so the player is not asked for
    // coordinates that could not be used.
    if (antiTeleportHere()) return 0;
    SpellReach reach;
    kelcharGetSpellSpecial(spell, L, reach);
    const std::string right = std::to_string(reach.Right), forward = std::to_string(reach.Forward);
    const bool teleport = mode == 7;
    const std::string word = teleport ? "TELEPORT" : "DISPLACEMENT";
    const std::string question =
        teleport ? "Enter coords as follows (using +/-) -- Right, Fwds, Down (ie +3,-2,-1 with a max of " + right +
                       "," + forward + "," + std::to_string(reach.Down) + ")."
                 : "Enter coords as follows (using +/-) -- Right, Forwards (ie +3,-2, with a max of " + right + "," +
                       forward + ").";
    const std::string answer = kelAskQuestion("Cast \"" + vb::RTrim(gudtSpells(spell).Name) + "\"", question, "",
                                              teleport ? QuestionMode::Teleport : QuestionMode::Displacement);
    // Only the exact text -1 cancels. An answer such as -1,2 goes on to kelcharTeleport as
    // coordinates.
    if (answer == "-1") return 0;
    // None gives the cast back as not counted. Died counts as cast but skips the map, the sound
    // and posted. Only Arrived goes on to the code below.
    switch (kelcharTeleport(word, answer, reach)) {
    case TeleportResult::None: return 0;
    case TeleportResult::Died: return -1;
    case TeleportResult::Arrived: break;
    }
    if (automapOpen()) {
        kelAutomapUpdateMap(2);
        kelAutomapUpdateMap(0);
    }
    kelPlaySpellSound(spell);
    posted = true;
    return -1;
}

// Mode 9: one square in the facing, whatever wall or door stands between.
Integer stepThrough(bool& posted) {
    if (antiTeleportHere()) return 0;
    Character& leader = gudtCharacters(0);
    // The starting square is kept because the leader is moved before the destination is examined,
    // and an anti-teleport square has to undo that move.
    const Integer fromX = leader.X, fromY = leader.Y;
    int x = leader.X, y = leader.Y;
    mazeimage::stepFrom(x, y, leader.Facing);
    leader.X = kelWrapCoordinate(static_cast<Integer>(x), gudtLevelHeader.Columns);
    leader.Y = kelWrapCoordinate(static_cast<Integer>(y), gudtLevelHeader.Rows);
    // Set before the destination is checked, because each outcome from here on counts as reported,
    // including the refusal that returns 0.
    posted = true;
    const vb::Long flags = kelmazGetSquareFlags(kelmazGetSquareIndex(leader.X, leader.Y));
    if (SquareFlags::has(flags, SquareFlags::Rock)) {
        leader.Area = 0;
        kelmulUpdatePosition(true);
        // Copied before kelPartyDies, so that the mark lands on the rock square whatever that call
        // does to the leader. These names hide the outer x and y, which hold the step before
        // wrapping.
        const Integer x = leader.X, y = leader.Y;
        kelPartyDies(kStatusRock);
        kelAddMessage("You walked into solid rock!");
        kelMarkAutoMapSquare(x, y, SquareFlags::Rock);
        if (automapOpen()) kelAutomapUpdateMap(2);
        return -1;
    }
    if (SquareFlags::has(flags, SquareFlags::AntiTeleport)) {
        kelAddMessage("Destination is Anti-Teleport area!");
        // The mark and the redraw use the leader's coordinates, so they must come before the old
        // position is restored.
        kelMarkAutoMapSquare(leader.X, leader.Y, SquareFlags::AntiTeleport);
        if (automapOpen()) kelAutomapUpdateMap(4, leader.X, leader.Y);
        leader.X = fromX;
        leader.Y = fromY;
        kelAutomapDrawCursor();
        return 0;
    }
    // Runs only once the destination is accepted, so arrival effects are never started for a
    // square the party is sent back from.
    kelmazCheckStep(leader.DungeonLevel, 0);
    kelmazShowMaze();
    if (automapOpen()) {
        kelAutomapUpdateMap(2);
        kelAutomapUpdateMap(0);
    }
    return -1;
}

// Modes 11 and 38: is the square `distance` ahead of the caster rock?
Integer detectRock(Integer caster, Integer distance, bool& posted) {
    const Character& c = gudtCharacters(caster);
    Integer x = c.X, y = c.Y;
    // Facing 4 with distance 2 turns (5,5) into (3,5). The square in between is not looked at, and
    // a facing outside 1 to 4 leaves the caster's own square as the one tested.
    switch (c.Facing) {
    case 1: y = static_cast<Integer>(y + distance); break;
    case 2: x = static_cast<Integer>(x + distance); break;
    case 3: y = static_cast<Integer>(y - distance); break;
    case 4: x = static_cast<Integer>(x - distance); break;
    default: break;
    }
    x = kelWrapCoordinate(x, gudtLevelHeader.Columns);
    y = kelWrapCoordinate(y, gudtLevelHeader.Rows);
    if (SquareFlags::has(kelmazGetSquareFlags(kelmazGetSquareIndex(x, y)), SquareFlags::Rock)) {
        kelAddMessage("The square is Rock.");
        // A caster who has lost the level or the position still gets the answer, but the rock is
        // not marked, as the mark would show where the party is.
        if (c.LostFlags(0) == 0 && c.LostFlags(1) == 0) {
            kelMarkAutoMapSquare(x, y, SquareFlags::Rock);
            if (automapOpen()) kelAutomapUpdateMap(4, x, y);
        }
    } else {
        kelMarkAutoMapSquare(x, y, AutoMapBits::Visited);
        if (automapOpen()) kelAutomapUpdateMap(4, x, y);
        kelAddMessage("The square is not Rock.");
    }
    posted = true;
    return -1;
}

}  // namespace

Integer kelcharCastSpell2(Integer character, Integer spell, Integer level, Integer, bool& posted) {
    Integer result = 0;
    kelGuard("MAINMOD2:kelcharCastSpell2", ".  Please Report.", [&] {
        // A level of 0 or less is replaced by the caster's own, and that lookup also updates
        // giSpellLevelGuild when a guild qualifies.
        const Integer L = level > 0 ? level : kelcharGetSpellLevel(character, spell);
        kelAddMessage("\"" + vb::RTrim(gudtSpells(spell).Name) + "\" thrown.");
        const Integer mode = gudtSpells(spell).EffectMode;
        switch (mode) {
        case 7:
        case 8: result = jump(spell, mode, L, posted); break;
        case 9: result = stepThrough(posted); break;
        case 11: result = detectRock(character, 1, posted); break;
        case 38: result = detectRock(character, 2, posted); break;
        // Other modes have nothing to do here; they count as cast and leave posted as it was.
        default: result = -1; break;
        }
    });
    return result;
}

}  // namespace keldar
