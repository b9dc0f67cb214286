/*
 * Tests a loaded maze against the rules a playable one must keep and gathers each breach as a
 * Problem with its level, square and rule name. Level sizes come first, because the later rules
 * index squares by one shared size and are skipped when a size is wrong. Squares, areas,
 * teleporters and chutes are then checked level by level, followed by the entrance. Last, the maze
 * is treated as a graph of numbered squares plus one node for the city, and searched forward from
 * the entrance and backward from the city. Findings collect in one list in the order they are met,
 * and finding one seldom stops the rest.
 */
#include "tools/mazebuild/maze_check.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <sstream>

namespace keldar::mazetools {

namespace {

using namespace SquareFlags;

// Indexed by the direction numbers 1 to 4 that sideOf and stepFrom take; the empty first entry
// only fills index 0.
const char* const kDirectionNames[] = {"", "north", "east", "south", "west"};

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Either bit makes a teleporter square. Whether the target is random is decided by the record's
// coordinates, see randomTarget, not by which of the two bits is set.
bool isTeleporter(Long m) { return has(m, Teleporter) || has(m, RandomTeleporter); }

// Holds one maze, its context and the growing problem list for a single pass. run() is meant to be
// called once per object, since a second call would append the same problems again.
class Checker {
public:
    Checker(const Maze& maze, const CheckContext& context) : maze_(maze), ctx_(context) {}

    // An empty maze gives an empty list, so the later code may take level 1 for granted.
    std::vector<Problem> run() {
        if (maze_.levels.empty()) return problems_;
        if (!sizes()) return problems_;  // the rules below index squares by the shared size
        for (int l = 1; l <= maze_.levelCount(); ++l) {
            const Level& lv = maze_.level(l);
            for (int y = 1; y <= lv.rows(); ++y)
                for (int x = 1; x <= lv.columns(); ++x) square(l, lv, x, y);
            areas(l, lv);
            teleporters(l, lv);
            chutes(l, lv);
        }
        entrance();
        routes();
        return problems_;
    }

private:
    // Level 0 marks a problem of the whole maze; x and y of 0 mark one of a whole level or of an
    // area, which has no single square.
    void add(int level, int x, int y, const char* rule, const std::string& text) {
        problems_.push_back({level, x, y, rule, text});
    }

    // Every level 30 x 30 with the same highest area number; counts within the files' limits.
    bool sizes() {
        // Only a wrong level size clears this. Area numbers and file limits are reported too, but
        // the remaining rules can still run with them.
        bool ok = true;
        const Level& first = maze_.level(1);
        for (int l = 1; l <= maze_.levelCount(); ++l) {
            const Level& lv = maze_.level(l);
            if (lv.rows() != kLevelSize || lv.columns() != kLevelSize) {
                add(l, 0, 0, "size",
                    "the level is " + std::to_string(lv.rows()) + " x " + std::to_string(lv.columns()) + ", not " +
                        std::to_string(kLevelSize) + " x " + std::to_string(kLevelSize));
                ok = false;
            }
            // Compared with level 1 only, which is enough to prove all levels equal; level 1
            // itself can never differ here.
            if (lv.header.HighestArea != first.header.HighestArea)
                add(l, 0, 0, "areas",
                    "the highest area number is " + std::to_string(lv.header.HighestArea) + ", level 1's is " +
                        std::to_string(first.header.HighestArea) + "; every level must have the same");
            if (lv.header.HighestArea < kMinHighestArea)
                add(l, 0, 0, "areas",
                    "the highest area number is " + std::to_string(lv.header.HighestArea) + ", below " +
                        std::to_string(kMinHighestArea));
        }
        long n = maze_.levelCount();
        // With levels of 900 squares, 36 levels give 32400 + 3 = 32403 and fit, while 37 give
        // 33303 and do not.
        long squares = static_cast<long>(first.rows()) * first.columns();
        if (n * squares + 3 > 32767)
            add(0, 0, 0, "level count",
                std::to_string(n) + " levels of " + std::to_string(squares) +
                    " squares pass the automap file's last record (32767)");
        // A negative highest area counts as 0 rooms, so a bad level cannot lower the sum and hide
        // an overflow caused by the others.
        long rooms = 0;
        for (const Level& lv : maze_.levels) rooms += std::max<int>(lv.header.HighestArea, 0);
        // Each room takes five records after one for each level and one more: 10 levels of 50
        // rooms need 10 + 1 + 2500 = 2511.
        if (n + 1 + 5 * rooms > 32767)
            add(0, 0, 0, "level count",
                std::to_string(n) + " levels with " + std::to_string(rooms) +
                    " rooms pass the room file's last record (32767)");
        if (n > 8191) add(0, 0, 0, "level count", "the mirror file indexes at most 8191 levels");
        return ok;
    }

    // Checks a square by itself, then against the squares directly above and below it and its own
    // four sides. Coordinates start at 1.
    void square(int l, const Level& lv, int x, int y) {
        const MazeSquare& sq = lv.at(x, y);
        // The raw value must be a non-negative multiple of 10000, that is a whole number, before
        // its bits mean anything. The shift then finds bits above the highest known one. A bad
        // word ends the checks of this square, because the rules below would test meaningless
        // bits.
        if (sq.Flags.raw() % 10000 != 0 || sq.Flags.raw() < 0 ||
            (SquareFlags::toMask(sq.Flags) >> (kHighestBit + 1)) != 0) {
            add(l, x, y, "flags", "the flag word is not a mask of bits 0 to 25");
            return;
        }
        Long m = lv.mask(x, y);
        // Adds up the four tests as 0 or 1 each; no mark or one mark is fine.
        int marks = has(m, FaceNorth) + has(m, FaceEast) + has(m, FaceSouth) + has(m, FaceWest);
        if (marks > 1) add(l, x, y, "flags", "the square has " + std::to_string(marks) + " facing marks");
        if (sq.Area < 0 || sq.Area > lv.header.HighestArea)
            add(l, x, y, "areas",
                "area " + std::to_string(sq.Area) + " is outside 0 to " + std::to_string(lv.header.HighestArea));

        // Sides: the outer east and north sides carry the wall bit; no door on an outer side; one
        // kind of boundary on each side.
        struct {
            // A table, so the east and north sides go through the same rules. North is the side at
            // the highest y, so y grows northward.
            Bit wall, door, secret;
            bool outer;
            const char* name;
        } sides[] = {{RightWall, RightDoor, RightSDoor, x == lv.columns(), "east"},
                     {UpperWall, UpperDoor, UpperSDoor, y == lv.rows(), "north"}};
        for (const auto& s : sides) {
            // On an outer side a door is reported before a missing wall, so one side yields at
            // most one problem. On an inner side no bit at all is fine and means an open side.
            bool w = has(m, s.wall), d = has(m, s.door), h = has(m, s.secret);
            if (s.outer) {
                if (d || h) add(l, x, y, "outer door", std::string("a door on the outer ") + s.name + " side");
                else if (!w) add(l, x, y, "sides", std::string("the outer ") + s.name + " side carries no wall");
            } else if (w + d + h > 1) {
                // Two names are enough for each pair: wall and door, wall and secret door, or door
                // and secret door.
                add(l, x, y, "door combination",
                    std::string("the ") + s.name + " side holds " + (w ? "a wall" : "a door") + " and " +
                        (h ? "a secret door" : "a door"));
            }
        }

        if (has(m, StairsUp) && has(m, StairsDown)) add(l, x, y, "stairs", "stairs up and down on one square");
        if ((has(m, StairsUp) || has(m, StairsDown)) &&
            (isTeleporter(m) || has(m, Chute) || has(m, Pit) || has(m, Rock)))
            add(l, x, y, "stairs", "stairs on a teleporter, chute, pit or rock square");
        // The last level is tested first, because there is no level l + 1 to look at there.
        if (has(m, StairsDown)) {
            if (l == maze_.levelCount()) add(l, x, y, "stairs down", "stairs down on the last level lead nowhere");
            else if (maze_.level(l + 1).has(x, y, Rock)) add(l, x, y, "stairs down", "the square below is rock");
        }
        // Level 1 is left out because its stairs up lead to the city, not to another square.
        if (has(m, StairsUp) && l >= 2 && maze_.level(l - 1).has(x, y, Rock))
            add(l, x, y, "stairs up", "the square above is rock");

        // Rock may have its own east and north walls but nothing else, and must be closed on all
        // four sides. The map's edge counts as closed; elsewhere a plain wall is needed, and a
        // door or secret door in it breaks the rule.
        if (has(m, Rock)) {
            if ((m & ~(bit(RightWall) | bit(UpperWall) | bit(Rock))) != 0)
                add(l, x, y, "rock", "rock carries another feature or a door");
            for (int d = 1; d <= 4; ++d) {
                Side s = sideOf(lv, x, y, d);
                if (!s.edge && (!s.wall || s.door || s.secret))
                    add(l, x, y, "rock", std::string("the rock is open to the ") + kDirectionNames[d]);
            }
        }

        // The kind decides what Value means: a text number, a sound number or the size of an
        // effect. Without a kind it must be 0.
        switch (sq.Kind) {
        case SquareKind::None:
            if (sq.Value != 0) add(l, x, y, "kinds", "a value without a kind");
            break;
        case SquareKind::Text:
        case SquareKind::Text2: text(l, x, y, sq.Value, "the square's text"); break;
        case SquareKind::SoundOnArrival:
        case SquareKind::SoundOnLeaving:
        case SquareKind::AmbientSound: sound(l, x, y, sq.Value, "the square's sound"); break;
        // The kind already tells gain from loss, so the amount itself must be at least 1.
        case SquareKind::GainHits:
        case SquareKind::GainSpellPoints:
        case SquareKind::LoseHits:
        case SquareKind::LoseSpellPoints:
            if (sq.Value < 1) add(l, x, y, "kinds", "a square effect of " + std::to_string(sq.Value));
            break;
        case SquareKind::Item: add(l, x, y, "kinds", "an item in the maze file (items are placed in play)"); break;
        default: add(l, x, y, "kinds", "content kind " + std::to_string(sq.Kind) + " is not a kind");
        }
    }

    // Shared by squares and areas; `what` begins the message. The range is tested first, and a
    // number within it is looked up only when the context brings a text table. 0 is within the
    // range but must still be in that table.
    void text(int l, int x, int y, int number, const std::string& what) {
        if (number < 0 || number > kHighestText)
            add(l, x, y, "texts",
                what + " " + std::to_string(number) + " is outside 0 to " + std::to_string(kHighestText));
        else if (ctx_.texts && !ctx_.texts->count(number))
            add(l, x, y, "texts", what + " " + std::to_string(number) + " is not in KDATA32.KEL");
    }

    // Unlike texts, sounds start at 1, so 0 is reported even without a sound table.
    void sound(int l, int x, int y, int number, const std::string& what) {
        if (number < 1) add(l, x, y, "sounds", what + " " + std::to_string(number) + " is no sound");
        else if (ctx_.sounds && !ctx_.sounds->count(number))
            add(l, x, y, "sounds", what + " " + std::to_string(number) + " is not in the sound table");
    }

    // Area problems carry the level but no square. The area's name in the text tells them apart.
    void areas(int l, const Level& lv) {
        // Stops at the shorter of the highest area number and the stored list, so a level with
        // fewer records than it announces is not read past its end.
        for (int a = 0; a <= lv.header.HighestArea && a < static_cast<int>(lv.areas.size()); ++a) {
            const MazeArea& ar = lv.areas[static_cast<std::size_t>(a)];
            std::string name = "area " + std::to_string(a);
            switch (ar.Kind) {
            case SquareKind::Text:
            case SquareKind::Text2: text(l, 0, 0, ar.Value, name + "'s text"); break;
            case SquareKind::SoundOnArrival:
            case SquareKind::SoundOnLeaving:
            case SquareKind::AmbientSound: sound(l, 0, 0, ar.Value, name + "'s sound"); break;
            default:
                // An area may hold a text or a sound only. Any other positive kind is reported,
                // even one that is valid on a square; 0 and below pass as no content.
                if (ar.Kind > 0)
                    add(l, 0, 0, "kinds", name + "'s content kind " + std::to_string(ar.Kind) + " is not a kind");
            }
            // The mask is signed, so bit 31 shows as a negative value. The loop below tests bits 0
            // to 30 only.
            if (ar.TypeMask < 0) add(l, 0, 0, "monster types", name + "'s type mask uses bit 31");
            // The lair, class and type rules need the monster table; without one they are skipped,
            // not failed.
            if (!ctx_.monsters) continue;
            const auto& ms = *ctx_.monsters;
            // A lair needs just a monster with this code. Its frequency does not matter here,
            // while the special class below needs a member with a frequency above 0.
            if (ar.Lair > 0 &&
                std::none_of(ms.begin(), ms.end(), [&](const MonsterInfo& m) { return m.code == ar.Lair; }))
                add(l, 0, 0, "lair",
                    name + "'s lair monster " + std::to_string(ar.Lair) + " is not in the monster table");
            if (ar.SpecialClass > 0 && std::none_of(ms.begin(), ms.end(), [&](const MonsterInfo& m) {
                    return m.cls == ar.SpecialClass && m.frequency > 0;
                }))
                add(l, 0, 0, "monster types",
                    name + "'s special class " + std::to_string(ar.SpecialClass) + " has no monster");
            // An area's own monster level counts only from 2 up; otherwise the maze level is used.
            // The window reaches three powers down but not below 1: top 6 gives 3 to 6, top 2
            // gives 1 to 2.
            int top = ar.MonsterLevel > 1 ? ar.MonsterLevel : l;
            int bottom = std::max(1, top - 3);
            // Areas 1 to 17 of level 1 accept only monsters of level 2 or less, with the monster
            // of index 4 as the one exception.
            bool beginner = l == 1 && a >= 1 && a <= 17;
            // Each type set in the mask needs a monster of its own that passes all filters; one
            // suitable type does not make up for another.
            for (int t = 0; t <= 30; ++t) {
                if ((ar.TypeMask & (Long{1} << t)) == 0) continue;
                bool found = std::any_of(ms.begin(), ms.end(), [&](const MonsterInfo& m) {
                    return m.type == t && m.frequency > 0 && !m.rare && m.powerLevel >= bottom && m.powerLevel <= top &&
                           (!beginner || m.level <= 2 || m.index == 4);
                });
                if (!found)
                    add(l, 0, 0, "monster types",
                        name + "'s monster type " + std::to_string(t) + " has no monster to generate at power " +
                            std::to_string(bottom) + " to " + std::to_string(top) +
                            (beginner ? " for a beginner room" : ""));
            }
        }
    }

    // A ToLevel of 0 or less means the teleporter's own level: on level 3, 0 gives 3 and 5 gives
    // 5. The result may lie past the last level, so callers must test it before using it.
    int targetLevel(int l, const MazeTeleporter& t) const { return t.ToLevel >= 1 && t.ToLevel != l ? t.ToLevel : l; }
    // One zero coordinate is enough; the other is then ignored.
    bool randomTarget(const MazeTeleporter& t) const { return t.ToX == 0 || t.ToY == 0; }

    // The record the game uses for a teleporter square: the first whose from X and Y match.
    const MazeTeleporter* teleporterAt(const Level& lv, int x, int y) const {
        for (const MazeTeleporter& t : lv.teleporters)
            if (t.FromX == x && t.FromY == y) return &t;
        return nullptr;
    }
    // The chute record the game uses: the first matching one with a drop above 0.
    const MazeChute* chuteAt(const Level& lv, int x, int y) const {
        for (const MazeChute& c : lv.chutes)
            if (c.X == x && c.Y == y && c.Drop > 0) return &c;
        return nullptr;
    }

    // Checks both ways: each teleporter square needs a record, and each record needs a teleporter
    // square. After its first fault a record is dropped, since the later tests rely on the earlier
    // ones.
    void teleporters(int l, const Level& lv) {
        for (int y = 1; y <= lv.rows(); ++y)
            for (int x = 1; x <= lv.columns(); ++x)
                if (isTeleporter(lv.mask(x, y)) && !teleporterAt(lv, x, y))
                    add(l, x, y, "teleporter", "no teleporter record starts here");
        for (std::size_t i = 0; i < lv.teleporters.size(); ++i) {
            const MazeTeleporter& t = lv.teleporters[i];
            std::string name = "teleporter record " + std::to_string(i);
            if (!lv.inside(t.FromX, t.FromY) || !isTeleporter(lv.mask(t.FromX, t.FromY))) {
                add(l, t.FromX, t.FromY, "teleporter", name + " starts on no teleporter square");
                continue;
            }
            // Compares addresses, not contents, so even an exact copy of an earlier record is
            // found. This works because `t` refers to the element in the list itself.
            if (teleporterAt(lv, t.FromX, t.FromY) != &t) {
                add(l, t.FromX, t.FromY, "teleporter", name + " is hidden by an earlier record of the same square");
                continue;
            }
            int to = targetLevel(l, t);
            if (randomTarget(t)) {
                // The first member's square would be drawn on the level it leaves.
                if (to != l)
                    add(l, t.FromX, t.FromY, "teleporter", name + " sends to a random square of another level");
                continue;
            }
            // Must come before the target level is fetched; the inside test likewise comes before
            // its mask is read.
            if (to > maze_.levelCount()) {
                add(l, t.FromX, t.FromY, "teleporter",
                    name + " leads to level " + std::to_string(to) + ", past the last");
                continue;
            }
            const Level& target = maze_.level(to);
            if (!target.inside(t.ToX, t.ToY)) {
                add(l, t.FromX, t.FromY, "teleporter", name + " leads to " + at(t.ToX, t.ToY) + ", outside the level");
                continue;
            }
            // The target may be the teleporter's own square, which is reported as landing on a
            // teleporter.
            Long tm = target.mask(t.ToX, t.ToY);
            if (has(tm, Rock))
                add(l, t.FromX, t.FromY, "teleporter",
                    name + " leads into rock at level " + std::to_string(to) + " " + at(t.ToX, t.ToY));
            else if (isTeleporter(tm))
                add(l, t.FromX, t.FromY, "teleporter",
                    name + " lands on another teleporter at level " + std::to_string(to) + " " + at(t.ToX, t.ToY));
        }
    }

    // Follows the same two-way scheme as teleporters(), except that a chute keeps its x and y and
    // changes only the level.
    void chutes(int l, const Level& lv) {
        for (int y = 1; y <= lv.rows(); ++y)
            for (int x = 1; x <= lv.columns(); ++x)
                if (lv.has(x, y, Chute) && !chuteAt(lv, x, y))
                    add(l, x, y, "chute", "no chute record with a drop starts here");
        for (std::size_t i = 0; i < lv.chutes.size(); ++i) {
            const MazeChute& c = lv.chutes[i];
            std::string name = "chute record " + std::to_string(i);
            if (!lv.inside(c.X, c.Y) || !lv.has(c.X, c.Y, Chute)) {
                add(l, c.X, c.Y, "chute", name + " lies on no chute square");
                continue;
            }
            // Passes over records that chuteAt never picks: later ones for the same square and
            // those without a drop. If no record of the square has a drop, the loop above has
            // already reported the square.
            if (chuteAt(lv, c.X, c.Y) != &c) continue;
            // The drop counts levels: 2 on level 4 lands on level 6. It is above 0 here, because
            // chuteAt has accepted the record.
            int to = l + c.Drop;
            if (to > maze_.levelCount())
                add(l, c.X, c.Y, "chute", name + " drops to level " + std::to_string(to) + ", past the last");
            else if (maze_.level(to).has(c.X, c.Y, Rock))
                add(l, c.X, c.Y, "chute", name + " drops into rock on level " + std::to_string(to));
        }
    }

    void entrance() {
        const Level& lv = maze_.level(1);
        Long m = lv.mask(kEntranceX, kEntranceY);
        if (has(m, Rock)) add(1, kEntranceX, kEntranceY, "entrance", "the entrance is rock");
        if (!has(m, StairsUp)) add(1, kEntranceX, kEntranceY, "entrance", "the entrance has no stairs up to the city");
        // The party arrives from the city here, facing north; nothing may move, turn or hurt it.
        Long moving = bit(Teleporter) | bit(RandomTeleporter) | bit(Chute) | bit(Pit) | bit(Lava) | bit(Water) |
                      bit(Quicksand) | bit(Rotator) | bit(FaceNorth) | bit(FaceEast) | bit(FaceSouth) | bit(FaceWest);
        if (m & moving)
            add(1, kEntranceX, kEntranceY, "entrance",
                "the entrance is a teleporter, chute, pit, rotator, facing mark, water, quicksand or lava square");
        // Compares by the order of the kind numbers, so it covers GainHits and whatever is
        // numbered above it. Texts and sounds are meant to stay below.
        if (lv.at(kEntranceX, kEntranceY).Kind >= SquareKind::GainHits)
            add(1, kEntranceX, kEntranceY, "entrance", "the entrance carries a square effect");
    }

    // The squares a party on a square can get to next. A teleporter or a chute moves it at once;
    // random teleports count only when `random` is set.
    int node(int l, int x, int y) const {
        // Numbers squares from 0 without gaps, by level, then y, then x. With 30 x 30 levels,
        // level 2 (3, 5) is (30 + 4) * 30 + 2 = 1022. The numbers are unique only because sizes()
        // has made sure the levels are equally large.
        const Level& lv = maze_.level(l);
        return ((l - 1) * lv.rows() + (y - 1)) * lv.columns() + (x - 1);
    }
    // Calls `to` once for each way out and may name a square twice, so callers must cope with
    // repeats. A teleporter or chute square without a usable record falls through and is treated
    // like an ordinary one.
    void successors(int l, int x, int y, bool random, const std::function<void(int)>& to) const {
        const Level& lv = maze_.level(l);
        Long m = lv.mask(x, y);
        if (isTeleporter(m)) {
            if (const MazeTeleporter* t = teleporterAt(lv, x, y)) {
                int tl = targetLevel(l, *t);
                if (randomTarget(*t)) {
                    // With `random` off, or with a random target on another level, the square gets
                    // no way out at all, not even on foot.
                    if (random && tl == l)
                        for (int ty = 1; ty <= lv.rows(); ++ty)
                            for (int tx = 1; tx <= lv.columns(); ++tx) {
                                Long tm = lv.mask(tx, ty);
                                // Random teleporter squares are not excluded as targets; plain
                                // teleporters, rock and anti-teleport squares are.
                                if (!has(tm, Rock) && !has(tm, Teleporter) && !has(tm, AntiTeleport))
                                    to(node(l, tx, ty));
                            }
                    return;
                }
                // A fixed teleporter with a bad target leads nowhere. The level test stands first,
                // as the other two fetch that level.
                if (tl <= maze_.levelCount() && maze_.level(tl).inside(t->ToX, t->ToY) &&
                    !maze_.level(tl).has(t->ToX, t->ToY, Rock))
                    to(node(tl, t->ToX, t->ToY));
                return;
            }
        }
        if (has(m, Chute)) {
            if (const MazeChute* c = chuteAt(lv, x, y)) {
                int tl = l + c->Drop;
                if (tl <= maze_.levelCount() && !maze_.level(tl).has(x, y, Rock)) to(node(tl, x, y));
                return;
            }
        }
        // Stairs are an offer, not a forced move, so the walk to the neighbours below still
        // applies. If a square has both kinds, only the way up is followed.
        if (has(m, StairsUp)) {
            if (l == 1) to(city());
            else if (!maze_.level(l - 1).has(x, y, Rock)) to(node(l - 1, x, y));
        } else if (has(m, StairsDown) && l < maze_.levelCount() && !maze_.level(l + 1).has(x, y, Rock)) {
            to(node(l + 1, x, y));
        }
        for (int d = 1; d <= 4; ++d) {
            if (!sideOf(lv, x, y, d).passable()) continue;
            // stepFrom changes its arguments, so each direction starts from fresh copies of x and
            // y.
            int nx = x, ny = y;
            stepFrom(nx, ny, d);
            if (!lv.has(nx, ny, Rock)) to(node(l, nx, ny));
        }
    }
    // The number just past the last square: 9000 for 10 levels of 900 squares.
    int city() const { return maze_.levelCount() * kLevelSize * kLevelSize; }

    // Finds squares that cannot be reached and squares that trap the party. Both searches mark a
    // node when it is queued, not when it is taken out, so loops in the maze end and no node is
    // queued twice.
    void routes() {
        // entrance() has already reported a rock entrance; going on would add a useless report for
        // the rest of the maze.
        if (maze_.level(1).has(kEntranceX, kEntranceY, Rock)) return;
        int nodes = city() + 1;
        // The reverse of node(): 1022 / 900 + 1 gives level 2, and the remainder 122 gives y = 5
        // and x = 3. It must not be given the city's number, which would decode to a level past
        // the last.
        auto decode = [&](int n, int& l, int& x, int& y) {
            l = n / (kLevelSize * kLevelSize) + 1;
            int r = n % (kLevelSize * kLevelSize);
            y = r / kLevelSize + 1;
            x = r % kLevelSize + 1;
        };
        // Forward: from the entrance by deliberate routes.
        std::vector<char> reached(static_cast<std::size_t>(nodes), 0);
        std::deque<int> queue{node(1, kEntranceX, kEntranceY)};
        reached[static_cast<std::size_t>(queue.front())] = 1;
        while (!queue.empty()) {
            int n = queue.front();
            queue.pop_front();
            // The city has no square to decode, and the search does not go on from it.
            if (n == city()) continue;
            int l, x, y;
            decode(n, l, x, y);
            // Random teleports are off here, so a square that can be entered only by luck counts
            // as unreachable.
            successors(l, x, y, false, [&](int s) {
                if (!reached[static_cast<std::size_t>(s)]) {
                    reached[static_cast<std::size_t>(s)] = 1;
                    queue.push_back(s);
                }
            });
        }
        // Backward: which squares can get to the city, random teleports included.
        std::vector<std::vector<int>> back(static_cast<std::size_t>(nodes));
        // Stores each step reversed: back[s] lists the squares that lead to s. One search from the
        // city then answers for all squares, instead of one search for each.
        for (int n = 0; n < city(); ++n) {
            int l, x, y;
            decode(n, l, x, y);
            if (maze_.level(l).has(x, y, Rock)) continue;
            successors(l, x, y, true, [&](int s) { back[static_cast<std::size_t>(s)].push_back(n); });
        }
        std::vector<char> escapes(static_cast<std::size_t>(nodes), 0);
        escapes[static_cast<std::size_t>(city())] = 1;
        // The forward search has emptied the queue, so it can be used again.
        queue.assign(1, city());
        while (!queue.empty()) {
            int n = queue.front();
            queue.pop_front();
            for (int p : back[static_cast<std::size_t>(n)])
                if (!escapes[static_cast<std::size_t>(p)]) {
                    escapes[static_cast<std::size_t>(p)] = 1;
                    queue.push_back(p);
                }
        }
        // One problem per connected group of squares, named by its first square.
        auto report = [&](auto bad, const char* rule, const std::string& what) {
            // Scans in node order, so a group is named by its square with the lowest level, then
            // y, then x. The fill marks the whole group as seen, which keeps its other squares
            // from starting a report of their own.
            std::vector<char> seen(static_cast<std::size_t>(nodes), 0);
            for (int n = 0; n < city(); ++n) {
                if (seen[static_cast<std::size_t>(n)] || !bad(n)) continue;
                int l, x, y;
                decode(n, l, x, y);
                int count = 0;
                std::deque<int> q{n};
                seen[static_cast<std::size_t>(n)] = 1;
                while (!q.empty()) {
                    int c = q.front();
                    q.pop_front();
                    ++count;
                    int cl, cx, cy;
                    decode(c, cl, cx, cy);
                    const Level& lv = maze_.level(cl);
                    for (int d = 1; d <= 4; ++d) {
                        // Groups grow on foot only. Stairs, chutes and teleporters do not join
                        // them, so bad squares on two levels give at least two problems.
                        if (!sideOf(lv, cx, cy, d).passable()) continue;
                        int nx = cx, ny = cy;
                        stepFrom(nx, ny, d);
                        int s = node(cl, nx, ny);
                        if (!seen[static_cast<std::size_t>(s)] && bad(s)) {
                            seen[static_cast<std::size_t>(s)] = 1;
                            q.push_back(s);
                        }
                    }
                }
                // The count includes the named square, so a group of 5 reads "with 4 squares
                // around it".
                add(l, x, y, rule,
                    what + (count > 1 ? " (with " + std::to_string(count - 1) + " squares around it)" : ""));
            }
        };
        auto walkable = [&](int n) {
            int l, x, y;
            decode(n, l, x, y);
            return !maze_.level(l).has(x, y, Rock);
        };
        // Rock is left out here and below, as nobody can stand on it.
        report([&](int n) { return walkable(n) && !reached[static_cast<std::size_t>(n)]; }, "reachable",
               "no route from the entrance reaches this square");
        report(
            [&](int n) {
                // Squares that cannot be reached are left to the rule above, so no square breaks
                // both.
                return walkable(n) && reached[static_cast<std::size_t>(n)] && !escapes[static_cast<std::size_t>(n)];
            },
            "way back", "no route leads back to the city from this square");
    }

    // The maze and context are held by reference and must outlive the Checker, which they do
    // within checkMaze.
    const Maze& maze_;
    const CheckContext& ctx_;
    std::vector<Problem> problems_;
};

}  // namespace

// Builds a new Checker for each call, so no problems carry over. An empty result means that no
// rule was broken, or that the maze has no levels.
std::vector<Problem> checkMaze(const Maze& maze, const CheckContext& context) { return Checker(maze, context).run(); }

}  // namespace keldar::mazetools
