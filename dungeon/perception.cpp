/*
 * Rolls the party's best perception against special squares, records finds in the automap mask and
 * tells the player. For the square ahead, the position comes from character 0's facing, each table
 * row gets its own roll, and the mask is written back once at the end. For the square underfoot,
 * one roll decides whether the feature is noticed and a second whether it is judged rightly; a
 * wrong judgement names another feature and marks nothing. Both procedures run inside kelGuard.
 */
#include "dungeon/perception.h"

#include "characters/guild_abilities.h"
#include "characters/wording.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/vocabulary.h"

namespace keldar {

namespace {

using namespace SquareFlags;

constexpr vb::Integer kNoPerceptionMsgs = 4;
constexpr vb::Integer kPerceptionKind = 5;

// Read from character 0 for the whole party. The callers leave before any roll when it is set, so
// it stops the automap marks as well as the messages.
bool silenced() { return gudtCharacters(0).Options(kNoPerceptionMsgs) != 0; }
bool alone() { return gudtCharacters.UBound() == 0; }

// The party text begins with a space because the perceiver's quoted name is put in front of it.
struct AheadFeature {
    Bit bit;
    const char* alone;
    const char* party;
};
// In the order the rolls are drawn; the teleporter row also stands for the random teleporter.
constexpr AheadFeature kAhead[] = {
    {Quicksand, "You detect Quicksand ahead of you.", " detects Quicksand ahead of the party."},
    {Lava, "You detect Lava ahead of you.", " detects Lava ahead of the party."},
    {StairsUp, "You detect Stairs Up ahead of you.", " detects Stairs Up ahead of the party."},
    {StairsDown, "You detect Stairs Down ahead of you.", " detects Stairs Down ahead of the party."},
    {Teleporter, "You detect a Teleporter ahead of you.", " detects a Teleporter ahead of the party."},
    {Chute, "You detect a Chute ahead of you.", " detects a Chute ahead of the party."},
    {Pit, "You detect a Pit ahead of you.", " detects a Pit ahead of the party."},
    {Rotator, "You detect a rotator ahead of you.", " detects a Rotator ahead of the party."},
    {Extinguish, "You detect an Extinguish square ahead of you.", " detects an Extinguish Square ahead of the party."},
};

// A square stores only its east and north sides. Its west side is the east side of the square to
// the west, and its south side the north side of the square below.
bool blocksEast(Long f) { return has(f, RightWall) || has(f, RightDoor) || has(f, RightSDoor); }
bool blocksNorth(Long f) { return has(f, UpperWall) || has(f, UpperDoor) || has(f, UpperSDoor); }
Long flagsAt(vb::Integer x, vb::Integer y) { return kelmazGetSquareFlags(kelmazGetSquareIndex(x, y)); }

bool isTeleporter(vb::Integer k) { return k == Teleporter || k == RandomTeleporter; }

// The features a misjudged square is taken for.
bool misjudgeable(vb::Integer g) {
    switch (g) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 17:
    case 18:
    case 22:
    case 25: return true;
    default: return false;
    }
}

// The value is cut to a whole number first, so 39.9 still gives "kind of". A marked feature is
// "completely" certain whatever the skill.
const char* certainty(bool marked, vb::Single p) {
    if (marked) return "completely";
    const double n = vb::Int(p);
    if (n <= 39) return "kind of";
    if (n <= 49) return "fairly";
    if (n <= 59) return "strongly";
    if (n <= 69) return "almost very";
    if (n <= 85) return "very";
    return "almost absolutely";
}

}  // namespace

// The first member is taken whatever the value, and a later one only when strictly better, so ties
// go to the lower index: 40, 55, 55 gives index 1.
vb::Single kelmazPartyPerception(vb::Integer& perceiver) {
    perceiver = 0;
    vb::Single best = 0;
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
        const vb::Single p = kelcharGetGuildAbility(static_cast<vb::Integer>(i), kPerceptionKind, false);
        if (i == 0 || p > best) {
            best = p;
            perceiver = static_cast<vb::Integer>(i);
        }
    }
    return best;
}

void kelmazPerceiveAhead() {
    kelGuard("MAZEMOD:kelmazPerceiveAhead", ".", [] {
        if (silenced()) return;
        vb::Integer who = 0;
        const vb::Single p = kelmazPartyPerception(who);
        const Character& lead = gudtCharacters(0);
        vb::Integer x = lead.X, y = lead.Y;
        const Long own = flagsAt(x, y);
        switch (lead.Facing) {
        case 1:
            if (blocksNorth(own)) return;
            ++y;
            break;
        case 2:
            if (blocksEast(own)) return;
            ++x;
            break;
        case 3:
            // The edge test comes first, so no square in row 0 is looked up; facing west does the
            // same for column 0.
            if (y <= 1 || blocksNorth(flagsAt(x, y - 1))) return;
            --y;
            break;
        case 4:
            if (x <= 1 || blocksEast(flagsAt(x - 1, y))) return;
            --x;
            break;
        default: return;
        }
        // Needed for north and east, where the step above can leave the level; a square outside
        // must not be looked up.
        if (x < 1 || x > gudtLevelHeader.Columns || y < 1 || y > gudtLevelHeader.Rows) return;
        const Long ahead = flagsAt(x, y);
        // Starting from the stored mask keeps the marks made earlier on that square.
        Long mask = kelmazGetAutoMapValue(x, y);
        bool marked = false;
        for (const AheadFeature& f : kAhead) {
            // Drawn before the feature is tested, so every row uses up one random number whatever
            // lies ahead. A perception of 0 detects nothing, as no roll is below 0.
            const vb::Single roll = vb::CSng(vb::Rnd() * 100);
            const bool teleporter = f.bit == Teleporter;
            const bool present =
                teleporter ? has(ahead, Teleporter) || has(ahead, RandomTeleporter) : has(ahead, f.bit);
            if (!(roll < p && present)) continue;
            marked = true;
            // The shared teleporter row marks the random kind only when the plain bit is not set
            // on the square.
            const Bit mark = teleporter && !has(ahead, Teleporter) ? RandomTeleporter : f.bit;
            // Marking comes before the quicksand and lava test, so a find that is not announced
            // still reaches the automap.
            mask |= bit(mark);
            // A party standing in quicksand or lava is not told of more ahead.
            if ((f.bit == Quicksand || f.bit == Lava) && has(own, f.bit)) continue;
            kelAddMessage(alone() ? std::string(f.alone) : kelQuotedName(who) + f.party);
        }
        if (!marked) return;
        kelmazPutAutoMapValue(x, y, mask);
        if (gbAutoMapOpen != 0) kelAutomapUpdateMap(4, x, y);
    });
}

void kelmazPerceiveSquare(vb::Integer feature, vb::Integer mode) {
    kelGuard("MAZEMOD:kelmazPerceiveSquare", "", [&] {
        const vb::Integer k = feature;
        if (mode == 0 && silenced()) return;
        vb::Integer who = 0;
        vb::Single p = 0;
        if (mode == 0) {
            p = kelmazPartyPerception(who);
            const double r1 = vb::Int(vb::Rnd() * 100) + 1;
            // The roll is 1 to 100, so a perception of 60 notices the feature 60 times in 100.
            // Teleporters are noticed whatever the roll.
            if (r1 > p && !isTeleporter(k)) return;
        }
        const Character& lead = gudtCharacters(0);
        Long mask = kelmazGetAutoMapValue(lead.X, lead.Y);
        // A feature already on the automap is neither judged nor announced again.
        if (!isTeleporter(k) && has(mask, static_cast<Bit>(k))) return;
        const double r2 = vb::Int(vb::Rnd() * 100) + 1;
        // Judging rightly takes a roll within half the perception: at 60 that is 30 in 100, so
        // about 18 in 100 visits both notice and name the feature correctly.
        const bool right = isTeleporter(k) || mode == -1 || r2 <= vb::CSng(p / 2);
        vb::Integer g = k;
        bool marked = false;
        if (right) {
            // With either flag set nothing is marked, yet g still holds the true feature. The
            // message then names it with the certainty the skill gives instead of "completely".
            if (lead.LostFlags(0) == 0 && lead.LostFlags(1) == 0) {
                mask |= bit(static_cast<Bit>(k));
                kelmazPutAutoMapValue(lead.X, lead.Y, mask);
                if (gbAutoMapOpen != 0) {
                    if (isTeleporter(k)) {
                        kelAutomapUpdateMap(1);
                        kelAutomapUpdateMap(3);
                    } else {
                        kelAutomapUpdateMap(2);
                    }
                }
                marked = true;
            }
        } else {
            // Draws 0 to 25 until a listed feature other than the true one comes up. Nine are
            // listed, so at least eight can end the loop.
            do { g = static_cast<vb::Integer>(vb::Int(vb::Rnd() * 26)); } while (g == k || !misjudgeable(g));
        }
        if (mode == -1) return;
        if (isTeleporter(k)) {
            kelAddMessage(alone() ? "You just hit a teleporter!" : "The party just hit a teleporter!");
            return;
        }
        // Low skill gives only the vague message, even when the feature was judged rightly and
        // marked above.
        if (p <= 35) {
            kelAddMessage(alone() ? std::string("You sense something different here...")
                                  : kelQuotedName(who) + " senses something different here...");
            return;
        }
        // From here p is above 35, so "kind of" covers the range from there to just below 40.
        const std::string w = certainty(marked, p);
        const std::string f = gsMazeFeatures(g);
        if (alone()) kelAddMessage("You are " + w + " certain you're standing on a " + f + " square.");
        else kelAddMessage(kelQuotedName(who) + " is " + w + " certain the party is standing on a " + f + " square.");
    });
}

}  // namespace keldar
