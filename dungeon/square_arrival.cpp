/*
 * Plays out what happens when the party arrives on a square. kelmazCheckStep first settles the
 * change of room and the sound of the square left, then fills an Arrival and runs its steps in a
 * fixed order: finding the way, automap, effects on leader and members, item, teleporter, chute.
 * markAutomap reads the square flags that the later steps test, so it must come before them.
 * Arrival::end shows the results and, after a teleport or a leader's fall, calls kelmazCheckStep
 * again for the new square. giPrevRoom, giPrevX and giPrevY carry the last arrival over to the
 * next.
 */
#include "dungeon/square_arrival.h"
#include "characters/party.h"

#include <string>

#include "characters/character_notices.h"
#include "characters/companions.h"
#include "characters/dead_choices.h"
#include "characters/death.h"
#include "characters/game_state.h"
#include "characters/guild_abilities.h"
#include "characters/identification.h"
#include "characters/party_position.h"
#include "characters/wording.h"
#include "combat/monster_attack.h"
#include "dungeon/automap_file.h"
#include "dungeon/chutes.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/maze_file.h"
#include "dungeon/mirror_file.h"
#include "dungeon/perception.h"
#include "dungeon/room_change.h"
#include "dungeon/who_is_here.h"
#include "guilds/guild_log.h"
#include "guilds/once_only_indexes.h"
#include "monsters/encounter.h"
#include "monsters/monster_state.h"
#include "monsters/room_groups.h"
#include "platform/vb/dialogs.h"
#include "spells/spell_effects.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/info_files.h"
#include "startup/messages.h"
#include "startup/screen_state.h"
#include "startup/sound_cues.h"

namespace keldar {

// Where the last arrival ended. The room decides whether the monster groups are looked up anew,
// the coordinates which square may sound as it is left; kelmazCheckStep writes them at its very
// end.
vb::Integer giPrevRoom = -1;
vb::Integer giPrevX = 0;
vb::Integer giPrevY = 0;

namespace {

using namespace SquareFlags;
using vb::Integer;

constexpr Integer kLevitating = 3;
constexpr Integer kPerceptionKind = 5;
constexpr Integer kCarriedCharacter = 4;  // a Carrying value from here on is a stored character

Character& leader() { return gudtCharacters(0); }
long lastMember() { return gudtCharacters.UBound(); }
bool levitating(const Character& c) { return c.Conditions(kLevitating) > 0; }
std::string digits(long n) { return std::to_string(n); }

// A roll comes under t: Rnd x 100 below t, both as Single.
bool rollUnder(double t) { return vb::CSng(vb::Rnd() * 100) < vb::CSng(t); }

// Log(P)^2 / divisor for the leader's perception P. A leader without any guild level (P 0) fails
// the roll instead of failing the arrival, so a lost party can still be found.
bool foundRoll(double divisor) {
    // The chances are small: an ability of 20 gives ln(20)^2 = 8.97, so with divisor 15 about 0.6
    // percent per arrival and with 25 about 0.36.
    const double p = kelcharGetGuildAbility(0, kPerceptionKind, false);
    if (p <= 0) return false;
    const double l = vb::Log(p);
    return rollUnder(l * l / divisor);
}

// The member falls into a pit or chute unless it levitates and its levitation holds.
bool falls(const Character& c) {
    // Levitation fails more often further down: on level 8 the limit is 8 / 4 + 5 = 7, so about 7
    // in 100 levitating members still fall. Without levitation no number is drawn and the member
    // falls.
    return !(levitating(c) && vb::CSng(vb::Rnd() * 100) > vb::CSng(c.DungeonLevel / 4.0 + 5));
}

// The direction word of a side of the leader's square (1 north, 2 east, 3 south, 4 west).
std::string sideWord(Integer side) {
    static const char* const words[4] = {"ahead of you", "to your right", "behind you", "to your left"};
    // The turns keep a facing within 1 to 4; one outside them (a damaged record) is read as north,
    // so that the line still names a side.
    const int facing = leader().Facing >= 1 && leader().Facing <= 4 ? leader().Facing : 1;
    // Counts quarter turns from the facing to the side. The + 4 is needed because % keeps the
    // sign: facing west (4), the north side (1) gives -3, then 1, \"to your right\".
    return words[((side - facing) % 4 + 4) % 4];
}

// The working state of one arrival. bits comes from markAutomap and m from kelmazCheckStep; text
// gathers the line for the square display. The steps only set refresh, moved and again, and end()
// acts on them once at the close, however many members were hurt or moved.
struct Arrival {
    Integer noTrap = 0;
    Long bits = 0;
    MazeSquare m;
    std::string text;
    bool newlyVisited = false, refresh = false, moved = false, again = false;

    bool has(Bit b) const { return SquareFlags::has(bits, b); }
    bool lost() const { return leader().LostFlags(0) != 0 || leader().LostFlags(1) != 0; }

    void lostAndFound();
    void secretDoor(Long& mask, Integer doorBit, Integer wallBit, Integer side);
    void markAutomap();
    void leaderEffects();
    void memberEffects(Integer i);
    void item();
    void teleporter();
    void chute();
    void end();
};

// LostFlags hold -1 while something is unknown: 0 is the level, 2 the direction. Nothing is rolled
// when only the direction is lost. The three rolls are independent, and the last and hardest one
// clears all the flags at once.
void Arrival::lostAndFound() {
    Character& lead = leader();
    if (lead.LostFlags(0) == -1 || lead.LostFlags(1) == -1) {
        if (lead.LostFlags(0) == -1 && foundRoll(15)) {
            leader().LostFlags(0) = 0;
            kelmulCopyPartyOptions(0);
            kelAddMessage("You've figured out what level you're on...");
        }
        if (leader().LostFlags(2) == -1 && foundRoll(20)) {
            leader().LostFlags(2) = 0;
            kelmulCopyPartyOptions(0);
            kelAddMessage("You've figured out what direction you're facing...");
        }
        if (foundRoll(25)) {
            for (Integer& f : leader().LostFlags) f = 0;
            kelAddMessage("You've figured out where you are!");
            kelmulCopyPartyOptions(0);
        }
    }
}

// r is a whole number from 0 to 99, so an ability of 50 gives 50 / 5 = 10 and senses the door in
// 10 of 100 tries. mask is the caller's copy of an automap value, which the caller must write
// back. A success also takes away the wall bit that an earlier failure may have left. Callers skip
// doors already in the mask, so a door once sensed is not rolled for again.
void Arrival::secretDoor(Long& mask, Integer doorBit, Integer wallBit, Integer side) {
    const double r = vb::Int(vb::Rnd() * 100);
    if (kelcharGetGuildAbility(0, kPerceptionKind, false) / 5.0 > r) {
        mask |= bit(static_cast<Bit>(doorBit));
        mask &= ~bit(static_cast<Bit>(wallBit));
        kelAddMessage("PERCEPTION: You have sensed a secret door " + sideWord(side) + ".");
    } else {
        mask |= bit(static_cast<Bit>(wallBit));  // an unsensed secret door shows as a wall
    }
}

// Brings the automap up to date for the leader's square and the near sides of its west and south
// neighbours. Standing on a square already marked as visited ends being lost, so lost() can change
// in the first lines and must be asked again after them. While the leader stays lost, no square is
// written.
void Arrival::markAutomap() {
    const Character& lead = leader();
    Long a = kelmazGetAutoMapValue(lead.X, lead.Y);
    bits = kelmazGetSquareFlags(kelmazGetCharSquare(0));
    if ((a & (static_cast<Long>(1) << AutoMapBits::Visited)) != 0) {
        if (lost()) kelAddMessage("You've found yourself!");
        for (Integer& f : leader().LostFlags) f = 0;
        kelmulCopyPartyOptions(0);
    } else if (!lost()) {
        newlyVisited = true;
    }

    // Fog hides walls and doors, but pits, stairs, water and the fog itself are still marked.
    const bool fog = has(Fog);
    if (!lost()) {
        for (Integer b = 0; b <= kHighestBit; ++b) {
            if (!has(static_cast<Bit>(b))) continue;
            switch (b) {
            case RightWall:
            case UpperWall:
            case RightDoor:
            case UpperDoor:
                if (!fog) a |= bit(static_cast<Bit>(b));
                break;
            case RightSDoor:
            case UpperSDoor:
                if (!fog && !SquareFlags::has(a, static_cast<Bit>(b)))
                    secretDoor(a, b, b == RightSDoor ? RightWall : UpperWall, b == RightSDoor ? 2 : 1);
                break;
            case Pit:
            case StairsUp:
            case StairsDown:
            case Water:
            case Quicksand:
            case Fog:
            case Chute:
            case Lava: a |= bit(static_cast<Bit>(b)); break;
            default: break;
            }
        }
    }
    const Character& l = leader();
    // The last column and last row get their outer wall from the level's size, whatever the
    // square's own flags say.
    if (!fog && l.X == gudtLevelHeader.Columns) a |= bit(RightWall);
    if (!fog && l.Y == gudtLevelHeader.Rows) a |= bit(UpperWall);
    if (!lost()) a |= static_cast<Long>(1) << AutoMapBits::Visited;

    // Needs only the level to be known, so it also runs while the position is lost. The record of
    // levels entered, kept in kelmazCheckStep, ignores the lost flags.
    if (l.LostFlags(0) == 0) {
        Integer deepest = 0;
        vb::Get(giAutoMapFile, kAutoMapDeepestKnownRecord, deepest);
        if (deepest < l.DungeonLevel) {
            vb::Put(giAutoMapFile, kAutoMapDeepestKnownRecord, l.DungeonLevel);
            kelcharWriteGuildLogEntry(
                l.Guild, "\"" + l.Name.trimmed() + "\" was the first to go to level " + digits(l.DungeonLevel) + ".");
        }
    }
    if (lost()) return;
    kelmazPutAutoMapValue(l.X, l.Y, a);
    // A square stores only its right and upper sides. The wall to the left of (5, 3) is therefore
    // the right side of (4, 3), and the one below is the upper side of (5, 2), so these go into
    // the neighbours' automap values. The neighbours do not get the Visited bit here. Column 1 and
    // row 1 have no such neighbour.
    const Integer n = kelmazGetCharSquare(0);
    if (l.X >= 2) {
        Long w = kelmazGetAutoMapValue(l.X - 1, l.Y);
        const Long f = kelmazGetSquareFlags(n - 1);
        if (!fog) {
            if (SquareFlags::has(f, RightWall)) w |= bit(RightWall);
            if (SquareFlags::has(f, RightDoor)) w |= bit(RightDoor);
            if (SquareFlags::has(f, RightSDoor) && !SquareFlags::has(w, RightSDoor))
                secretDoor(w, RightSDoor, RightWall, 4);
        }
        kelmazPutAutoMapValue(l.X - 1, l.Y, w);
    }
    if (l.Y >= 2) {
        Long s = kelmazGetAutoMapValue(l.X, l.Y - 1);
        const Long f = kelmazGetSquareFlags(kelmazGetSquareIndex(l.X, l.Y - 1));
        if (!fog) {
            if (SquareFlags::has(f, UpperWall)) s |= bit(UpperWall);
            if (SquareFlags::has(f, UpperDoor)) s |= bit(UpperDoor);
            if (SquareFlags::has(f, UpperSDoor) && !SquareFlags::has(s, UpperSDoor))
                secretDoor(s, UpperSDoor, UpperWall, 3);
        }
        kelmazPutAutoMapValue(l.X, l.Y - 1, s);
    }
}

void Arrival::leaderEffects() {
    if ((has(Water) || has(Quicksand)) && !levitating(leader())) kelPlayWave(Sound::Wading);
    if (has(Lava) && !levitating(leader())) {
        kelPlayWave(Sound::Sizzle);
        kelPlayWave(Sound::Pain);
    }
    if (has(AntiMagic)) kelmazPerceiveSquare(AntiMagic, 0);
    if (has(Stud)) kelmazPerceiveSquare(Stud, 0);
    if (has(Extinguish)) {
        kelmazPerceiveSquare(Extinguish, 0);
        kelPlayWave(Sound::LightGoesOut);
    }
    // Tested in this order: the last mark present wins.
    const Bit marks[4] = {FaceNorth, FaceEast, FaceSouth, FaceWest};
    // f follows the numbering of Facing, 1 north to 4 west, so the order of marks must match it.
    for (Integer f = 1; f <= 4; ++f) {
        if (!has(marks[f - 1])) continue;
        kelmazPerceiveSquare(marks[f - 1], 0);
        leader().Facing = f;
    }
    if (has(Rotator)) {
        kelmazPerceiveSquare(Rotator, 0);
        leader().Facing = static_cast<Integer>(vb::Int(vb::Rnd() * 4) + 1);
        const double r = vb::Rnd();
        // On level 10 the left side runs from 20 up to 90: an ability of 55 loses its bearings
        // about half the time, one of 90 or more does not.
        if (vb::CSng(r * 70 + 2.0 * leader().DungeonLevel) > kelcharGetGuildAbility(0, kPerceptionKind, false)) {
            leader().LostFlags(1) = leader().LostFlags(2) = -1;
            kelAddMessage(lastMember() == 0 ? "You've lost your sense of direction!"
                                            : "The party leader lost their sense of direction!");
        }
    }
}

// Runs once for each member, with the whole party already on the leader's square. Sounds and text
// are limited to giCurrentChar or giActiveChar so that they do not repeat for every member; the
// damage itself applies to each one who falls.
void Arrival::memberEffects(Integer i) {
    Character& c = gudtCharacters(i);
    if (has(Extinguish)) {
        c.EffectBits = 0;
        for (long r = 0; r <= 10; ++r) c.SpellResistances(r) = 0;
        kelcharClearSpellEffects(i);
        kelcharStats(SheetForce::WhenActing, SheetSection::All);
    }
    if (has(Pit) && noTrap == 0) {
        Character& m = gudtCharacters(i);
        if (falls(m)) {
            if (i == giCurrentChar) {
                kelPlayWave(Sound::Falling);
                kelQueueWave(Sound::Thud);
            }
            // A race outside the table (a damaged record) falls as the smallest size instead of
            // ending the arrival with the party half moved.
            const Integer size = gudtRaces.inBounds(m.Race) ? gudtRaces(m.Race).Size : 0;
            // On level 3 with Rnd 0.5 the inner part is 0.5 * 4 / 2 * 15.5 = 15.5, cut to 15. Size
            // 0 makes it 15 * ln 2 + 1 = 11 hits, size 3 makes it 15 * ln 5 + 1 = 25. The + 1
            // makes any fall cost at least one hit.
            const Integer d = vb::CInt(vb::Int(vb::Rnd() * (m.DungeonLevel + 1) / 2 * 15.5) * vb::Log(size + 2.0) + 1);
            const std::string hits = " " + digits(d) + " hits.";
            const std::string named = kelQuotedName(i) + " has fallen into a pit for" + hits;
            if (i != giActiveChar) {
                AddCombatMessage(named, 0);
            } else {
                text += "You have fallen into a pit for" + hits + "  ";
                AddCombatMessage(lastMember() > 0 ? named : "You have fallen into a pit for" + hits, 0);
            }
            // Hits may drop below 1 here; a leader left alone in that state is set dead in end().
            m.Hits = static_cast<Integer>(m.Hits - d);
            refresh = true;
        } else if (i == giCurrentChar) {
            text += "You are hovering over a pit.  ";
        }
    }
    if (i != giCurrentChar) return;
    if (has(StairsUp)) text += "There are Stairs Up here.  ";
    if (has(StairsDown)) text += "There are Stairs Down here.  ";
    if (m.Kind == SquareKind::Text || m.Kind == SquareKind::Text2) {
        kelPlayWave(Sound::SquareText);
        text += kelReadInfoFile("KDATA32.KEL", m.Value) + "  ";
    }
}

void Arrival::item() {
    if (m.Kind != SquareKind::Item) {
        if (kelDungeonGetItemVisible()) kelDungeonSetGetItemVisible(false);
        return;
    }
    if (m.Value < 1) return;
    const Integer i = kelGetItemIndex(m.Value);
    if (gudtItems(i).Unique == -1 && kelCheckItemIndex(m.Value)) return;  // already in the world
    kelDungeonSetGetItemVisible(true);
    kelPlayWave(Sound::ItemTaken);
    // An item the character knows nothing about is named as if at level 1.
    Integer id = kelcharItemIDLevel(giActiveChar, i);
    if (id == 0) id = 1;
    text += "You've stumbled across the following item: '" + kelItemName(i, id, 0, 0) + "'.  ";
}

// A target square a member may land on: inside the loaded level and not in rock.
bool landable(Integer x, Integer y) {
    // Header and flags belong to the loaded level, so the target level must be loaded first. The
    // bounds are tested before an index is made from x and y.
    if (x < 1 || x > gudtLevelHeader.Columns || y < 1 || y > gudtLevelHeader.Rows) return false;
    return !SquareFlags::has(kelmazGetSquareFlags(kelmazGetSquareIndex(x, y)), Rock);
}

void Arrival::teleporter() {
    if (!has(Teleporter) && !has(RandomTeleporter)) return;
    kelPlayWave(Sound::Teleport);
    kelmazPerceiveSquare(has(Teleporter) ? Teleporter : RandomTeleporter, 0);
    MazeTeleporter t;
    bool found = false;
    // Looks for the teleporter record that starts on the acting character's square. When the list
    // ends or a read fails without a match, found stays false and nobody is moved.
    for (Integer i = 0; i < gudtLevelHeader.Teleporters && !found; ++i) {
        if (!kelmazGetTeleporter(i, t)) break;
        found = t.FromX == gudtCharacters(giActiveChar).X && t.FromY == gudtCharacters(giActiveChar).Y;
    }
    // A zero in either coordinate asks for a random square; a ToLevel below 1 keeps the party on
    // its level.
    const bool fixed = t.ToX != 0 && t.ToY != 0;
    const Integer from = leader().DungeonLevel;
    const Integer to = t.ToLevel >= 1 ? t.ToLevel : from;
    // A target level past the maze's last cannot be loaded: such a teleporter moves nobody.
    if (found && (to > kelmazLevelCount())) found = false;
    if (found && fixed) {
        // A fixed target is checked on its own level: one in rock or off the level does not teleport.
        leader().DungeonLevel = to;
        kelmazLoadLevel(0);
        found = landable(t.ToX, t.ToY);
        leader().DungeonLevel = from;
        kelmazLoadLevel(0);
    }
    if (found) {
        const Integer saved = giLoopChar;
        for (long i = 0; i <= lastMember(); ++i) {
            giLoopChar = static_cast<Integer>(i);
            Character& c = gudtCharacters(i);
            // Recorded before the move, so that the repeated arrival sees a change even if the new
            // area has the same number.
            giLastRoom = c.Area;
            if (t.ToLevel >= 1 && t.ToLevel != c.DungeonLevel) c.DungeonLevel = t.ToLevel;
            // Random squares are drawn on the level the member lands on.
            kelmazLoadLevel(giLoopChar);
            if (fixed) {
                c.X = t.ToX;
                c.Y = t.ToY;
            } else {
                // Each member draws its own square, so a random teleporter can scatter the party.
                Integer x = 0, y = 0;
                bool drawn = false;
                for (int tries = 0; tries < 10000 && !drawn; ++tries) {
                    x = static_cast<Integer>(vb::Int(vb::Rnd() * gudtLevelHeader.Columns) + 1);
                    y = static_cast<Integer>(vb::Int(vb::Rnd() * gudtLevelHeader.Rows) + 1);
                    const Long f = kelmazGetSquareFlags(kelmazGetSquareIndex(x, y));
                    drawn = !SquareFlags::has(f, Rock) && !SquareFlags::has(f, Teleporter) &&
                            !SquareFlags::has(f, AntiTeleport);
                }
                if (drawn) {
                    c.X = x;
                    c.Y = y;
                } else {
                    c.DungeonLevel = from;  // a level without such a square keeps the member
                }
            }
            kelmazLoadLevel(0);
            c.Area = kelmazGetSquareArea(kelmazGetCharSquare(giLoopChar));
            // An automap value of 0 means nothing is drawn for that square, so the member arrives
            // with level, position and direction all lost.
            if (kelmazGetAutoMapValue(c.X, c.Y) == 0) {
                c.LostFlags(0) = c.LostFlags(1) = c.LostFlags(2) = -1;
                kelmazReportLost(giLoopChar);
            }
        }
        giLoopChar = saved;
        kelmazLoadLevel(0);
        moved = again = true;
    }
    if (gbAutoMapOpen != 0) kelAutomapUpdateMap(0);
}

void Arrival::chute() {
    if (noTrap != 0 || !has(Chute)) return;
    int fallers = 0;
    bool follow = false, somebodyLevitates = false;
    // Must be known before anyone falls. With no levitating member the first faller takes the rest
    // along without a question; otherwise members roll one by one, and the player is asked only
    // when the leader falls and has company.
    for (long i = 0; i <= lastMember(); ++i)
        if (levitating(gudtCharacters(i))) somebodyLevitates = true;
    for (long i = 0; i <= lastMember(); ++i) {
        const Integer member = static_cast<Integer>(i);
        const bool fell = falls(gudtCharacters(i));
        if (fell || follow) {
            moved = true;
            if (!somebodyLevitates) follow = true;
            if (somebodyLevitates && lastMember() > 0 && member == 0 &&
                vb::MsgBox("Your party leader has fallen down a chute.  Do you wish all non-affected members of "
                           "the party to follow them?",
                           vb::vbYesNo | vb::vbExclamation, "Follow Leader?") == vb::vbYes)
                follow = true;
            // Only the leader's fall calls for a new arrival, because kelmazCheckStep works from
            // the leader's square.
            if (member == 0) again = true;
            ++fallers;
            // A result of 0 means the chute leads nowhere: the count is cleared so that no falling
            // sound plays, and the other members are not tried.
            if (kelmazFallChute(member) == 0) {
                fallers = 0;
                again = false;
                kelAddMessage("You're lucky!  The Chute doesn't go anywhere!");
                break;
            }
        } else if (member == giActiveChar) {
            text += "There is a chute here.  Select TAKE to use.  ";
        }
    }
    if (fallers > 0) {
        kelPlayWave(Sound::Falling);
        kelQueueWave(Sound::Thud);
    }
    kelmazLoadLevel(0);
    refresh = true;
    if (gbAutoMapOpen != 0) kelAutomapUpdateMap(0);
}

// The party is broken up first, because the test for a lone dead leader depends on who is left.
// The repeated arrival comes last, after this one has been shown, and passes noTrap 0, so pits and
// chutes on the landing square work as well.
void Arrival::end() {
    kelmulBreakUpParty();
    if (lastMember() == 0 && leader().Hits < 1) {
        kelcharSetDead(0, 1);
        kelcharIsDead(0);
    }
    if (refresh) {
        kelcharStats(SheetForce::Always, SheetSection::Hits);
        kelPartyUpdateCharacterList();
        kelmulUpdatePosition(true);
        kelmazGetChars();
    }
    if (moved) kelmazShowMaze();
    if (again) kelmazCheckStep(leader().DungeonLevel, 0);
}

// How many calls of kelmazCheckStep are running inside one another. Teleporters that lead into
// each other would otherwise nest without end; the guard object lowers the count again when an
// error leaves the call.
int gDepth = 0;

}  // namespace

void kelmazCheckStep(vb::Integer previousLevel, vb::Integer noTrap) {
    struct Depth {
        Depth() { ++gDepth; }
        ~Depth() { --gDepth; }
    } depth;
    kelGuard("MAZEMOD:kelmazCheckStep", "!", [&] {
        if (gDepth > kMaxArrivalDepth) vb::raise(28, "Out of stack space");
        if (leader().DungeonLevel == 0) return;
        Arrival a;
        a.noTrap = noTrap;

        const bool changed = kelmazCheckGroupChange() != 0;
        // Without a change giLastRoom is still -1, and giPrevRoom is set to the present area so
        // that the group check further down stays quiet. After a change giPrevRoom keeps the old
        // room and that check can fire.
        if (giLastRoom == -1) giPrevRoom = leader().Area;
        giLastRoom = -1;
        kelmulUpdatePosition();
        if (changed) {
            kelDungeonSetCombatLabel("");
            for (long i = 0; i <= lastMember(); ++i) {
                if (!gbNoAutoSave) kelcharSave(static_cast<Integer>(i));
                const Integer carrying = gudtCharacters(i).Carrying;
                // A Carrying value of 7 stands for character 3.
                if (carrying >= kCarriedCharacter) kelcharUpdateCarried(static_cast<Integer>(carrying - 4), 0, 0);
            }
            kelmazReportOthers();
        }
        if (giPrevLevel.inBounds(0)) giPrevLevel(0) = leader().DungeonLevel;

        // giLoadedLevel and the previous coordinates still describe the last arrival here, so this
        // must come before they are overwritten. An arrival on the same square plays no leaving
        // sound.
        if (giLoadedLevel >= 1 && (leader().X != giPrevX || leader().Y != giPrevY)) {
            MazeSquare left;
            if (kelmazGetMirrorValue(giLoadedLevel, giPrevX, giPrevY, left) && left.Kind == SquareKind::SoundOnLeaving)
                kelPlayWave(left.Value);
        }
        // Only ever raised. kelmazPlaceItems reads this record to limit the levels on which it
        // places items.
        if (giLoadedLevel != leader().DungeonLevel) {
            Integer deepest = 0;
            vb::Get(giAutoMapFile, kAutoMapDeepestEnteredRecord, deepest);
            if (deepest < leader().DungeonLevel)
                vb::Put(giAutoMapFile, kAutoMapDeepestEnteredRecord, leader().DungeonLevel);
        }
        // From here the caller's level is the one to compare with when the monster groups are
        // checked.
        giLoadedLevel = previousLevel;
        kelmazGetMirrorValue(leader().DungeonLevel, leader().X, leader().Y, a.m);

        // Comes before markAutomap, so that a leader who finds the way on this arrival gets the
        // square drawn at once.
        a.lostAndFound();
        a.markAutomap();
        if (a.newlyVisited && gbAutoMapOpen != 0) kelAutomapUpdateMap(2);

        const Integer saved = giLoopChar;
        // Pit damage and the levitation roll use each member's own level, so the party is brought
        // to the leader's square before any effect runs.
        for (long i = 0; i <= lastMember(); ++i) {
            Character& c = gudtCharacters(i);
            c.X = leader().X;
            c.Y = leader().Y;
            c.DungeonLevel = leader().DungeonLevel;
        }
        a.leaderEffects();
        for (long i = 0; i <= lastMember(); ++i) {
            giLoopChar = static_cast<Integer>(i);
            a.memberEffects(giLoopChar);
        }
        giLoopChar = saved;
        a.item();
        a.teleporter();
        a.chute();
        giLoopChar = saved;
        // Shown before end(), because a repeated arrival writes the text of its own square, which
        // this one would otherwise replace.
        kelDungeonSetSquareInfo(a.text + gsAreaText);
        a.end();

        if (a.m.Kind == SquareKind::SoundOnArrival) kelPlayWave(a.m.Value);
        // If end() ran a further arrival to its close, that call has already set giPrevRoom and
        // giLoadedLevel to the present place, so the test fails here and the monsters do not
        // attack a second time.
        if (leader().Area != giPrevRoom || leader().DungeonLevel != giLoadedLevel) {
            monCheckGroupInfo(leader().Area);
            if (gudtRoomGroups(0).MonsterIndex != -1 && gudtRoomGroups(0).Hostile != 0) {
                kelDungeonEnableCombatTimer(false);
                kelmulMonsterAttack(1);
                kelDungeonEnableCombatTimer(true);
            }
        }
        giLoadedLevel = leader().DungeonLevel;
        giPrevRoom = leader().Area;
        giPrevX = leader().X;
        giPrevY = leader().Y;
    });
}

}  // namespace keldar
