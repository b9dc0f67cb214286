/*
 * Turns the hand-written sources of levels and texts into the maze model, and lists the texts an
 * indexed file holds. LevelParser reads a source in two passes: the first collects the map, the
 * legend and the remaining lines, the second builds the squares and then applies those lines to
 * them, since they refer to squares that must exist. Its methods share the current line position,
 * which is why the second pass sets it back before each line. Bad source input stops the work with
 * a SourceError that names the file and, where one is known, the line. assembleMaze then puts the
 * parsed levels in order.
 */
#include "tools/mazebuild/maze_source.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <sstream>

#include "platform/vb/vb.h"

namespace keldar::mazetools {

using namespace SquareFlags;

// The message reads "file:line: text", without the line part when l is 0. The base is initialised
// before the members, so f and t are still whole when the message is built and are moved from
// afterwards.
SourceError::SourceError(std::string f, int l, std::string t)
    : std::runtime_error(f + (l > 0 ? ":" + std::to_string(l) : std::string()) + ": " + t),
      file(std::move(f)),
      line(l),
      text(std::move(t)) {}

namespace {

// Accepts both line endings by dropping a \r before the \n. A last line without a newline still
// counts, and a newline at the very end adds no empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (char c : text) {
        if (c == '\n') {
            if (!cur.empty() && cur.back() == '\r') cur.pop_back();
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// Meant for lines outside the map: in the map # is a wall, so mapBlock takes its lines without
// this test.
bool blankOrComment(const std::string& line) {
    auto p = line.find_first_not_of(" \t");
    return p == std::string::npos || line[p] == '#';
}

class LevelParser {
public:
    LevelParser(const std::string& text, const std::string& file) : lines_(splitLines(text)), file_(file) {}

    LevelSource parse() {
        // line_ is a member, not a local, because mapBlock moves it on to the 'end' line and
        // fail() reports it.
        for (line_ = 0; line_ < static_cast<int>(lines_.size()); ++line_) {
            const std::string& l = lines_[static_cast<std::size_t>(line_)];
            if (blankOrComment(l)) continue;
            std::vector<std::string> w = words(l);
            const std::string& key = w[0];
            if (key == "level") levelLine(w, l);
            else if (key == "map") mapBlock();
            else if (key == "legend") legendLine(w);
            else if (key == "area") pending_.push_back({line_ + 1, w});
            else if (key == "teleport" || key == "chute" || key == "square") pending_.push_back({line_ + 1, w});
            else fail("'" + key + "' starts no known line (level, map, legend, area, teleport, chute, square)");
        }
        // levelLine refuses numbers below 1, so 0 here means that no level line was met.
        if (out_.number == 0) failAt(0, "no 'level' line");
        if (grid_.empty()) failAt(0, "no map");
        // This must come before the waiting lines, as it replaces the whole level: teleporters or
        // square contents added earlier would be lost. It comes after all lines were read, so a
        // legend may stand below the map.
        buildSquares();
        for (const auto& [lineNo, w] : pending_) {
            // Puts the position back on the line the words came from, so that fail() names that
            // line and not the end of the file.
            line_ = lineNo - 1;
            if (w[0] == "area") areaLine(w);
            else if (w[0] == "teleport") teleportLine(w);
            else if (w[0] == "chute") chuteLine(w);
            else squareLine(w);
        }
        // Areas are spread last, when all area lines are known and a gap in their numbers can be
        // told.
        fillAreas();
        Level& lv = out_.level;
        // The two header fields count differently: Teleporters is a number of entries,
        // HighestChute the last index. Without chutes it is -1, with one chute 0.
        lv.header.Teleporters = static_cast<Integer>(lv.teleporters.size());
        lv.header.HighestChute = static_cast<Integer>(lv.chutes.size()) - 1;
        return std::move(out_);
    }

private:
    // fail() takes the line from line_, which counts from 0; failAt() wants a number that counts
    // from 1, or 0 when the error belongs to no single line.
    [[noreturn]] void fail(const std::string& text) const { throw SourceError(file_, line_ + 1, text); }
    [[noreturn]] void failAt(int line, const std::string& text) const { throw SourceError(file_, line, text); }

    int number(const std::string& s, const char* what) const {
        char* end = nullptr;
        // strtol stops at the first character it cannot use, so "12a" leaves end on the 'a' and is
        // refused below. The limits are those of a 16-bit Integer, so the casts of the callers
        // lose nothing.
        long v = std::strtol(s.c_str(), &end, 10);
        if (s.empty() || *end != '\0' || v < -32768 || v > 32767)
            fail(std::string(what) + " '" + s + "' is not a number");
        return static_cast<int>(v);
    }
    std::pair<int, int> point(const std::string& s) const {
        auto comma = s.find(',');
        if (comma == std::string::npos) fail("'" + s + "' is not a square X,Y");
        int x = number(s.substr(0, comma), "X"), y = number(s.substr(comma + 1), "Y");
        // The bounds test needs the size of the level, which buildSquares sets; the lines that
        // call this wait until then.
        if (!grid_.empty() && !out_.level.inside(x, y)) fail("square " + s + " lies outside the level");
        return {x, y};
    }
    const std::string& arg(const std::vector<std::string>& w, std::size_t i, const char* what) const {
        // Checks the index before the access, so a line that is too short ends in a message
        // instead of a read past its words.
        if (i >= w.size()) fail(std::string("'") + w[0] + "' needs " + what);
        return w[i];
    }

    void levelLine(const std::vector<std::string>& w, const std::string& l) {
        out_.number = number(arg(w, 1, "a level number"), "level number");
        if (out_.number < 1) fail("level numbers start at 1");
        // The name is cut from the raw line, not put together from words, so blanks inside it
        // survive: "level 3 Old  Mine" keeps both. The first match of w[1] is the number itself,
        // as the word "level" has no digit or sign.
        auto p = l.find(w[1]) + w[1].size();
        auto s = l.find_first_not_of(" \t", p);
        out_.level.name = s == std::string::npos ? "" : l.substr(s);
    }

    void legendLine(const std::vector<std::string>& w) {
        const std::string& sym = arg(w, 1, "a symbol");
        if (sym.size() != 1) fail("a legend symbol is one character");
        char c = sym[0];
        // Symbols with a fixed meaning cannot be redefined. buildSquares looks in the level's own
        // legend first, so without this test an entry would override the default one.
        if (defaultLegend().count(c) || c == '+' || c == '|' || c == '-')
            fail(std::string("'") + c + "' already has a meaning");
        Long m = 0;
        for (std::size_t i = 2; i < w.size(); ++i) {
            auto it = featureWords().find(w[i]);
            if (it == featureWords().end()) fail("'" + w[i] + "' is not a square feature");
            // The features of one symbol are combined into one mask, so their order does not
            // matter and a repeated word changes nothing.
            m |= bit(it->second);
        }
        if (w.size() < 3) fail("a legend symbol needs at least one feature");
        legend_[c] = m;
    }

    void mapBlock() {
        mapLine_ = line_ + 2;
        for (++line_; line_ < static_cast<int>(lines_.size()); ++line_) {
            const std::string& l = lines_[static_cast<std::size_t>(line_)];
            // The word must stand alone, without blanks around it. Other lines are kept untouched,
            // since in a map blanks stand for open sides.
            if (l == "end") return;
            grid_.push_back(l);
        }
        failAt(mapLine_ - 1, "the map has no 'end' line");
    }

    // A side character: wall, open, door or secret door.
    enum class SideKind { Wall, Open, Door, Secret };
    // r and c count from 0 in grid_. The three wall characters are equal here, so a '-' in a
    // vertical side is also a wall.
    SideKind side(int r, int c) const {
        char ch = grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        switch (ch) {
        case '|':
        case '-':
        case '#': return SideKind::Wall;
        case ' ': return SideKind::Open;
        case 'D': return SideKind::Door;
        case 'S': return SideKind::Secret;
        default:
            throw SourceError(file_, mapLine_ + r,
                              "column " + std::to_string(c + 1) + ": '" + std::string(1, ch) +
                                  "' is no side (| - # wall, blank open, D door, S secret door)");
        }
    }

    void buildSquares() {
        int h = static_cast<int>(grid_.size());
        if (h < 3 || h % 2 == 0) failAt(mapLine_, "the map needs an odd number of lines (2 x rows + 1)");
        std::size_t w = grid_[0].size();
        if (w < 3 || w % 2 == 0) failAt(mapLine_, "map lines need an odd length (2 x columns + 1)");
        // All lines must have the same length before a character is looked at, because the loops
        // below index each row up to w.
        for (int r = 0; r < h; ++r)
            if (grid_[static_cast<std::size_t>(r)].size() != w)
                failAt(mapLine_ + r, "the line is " + std::to_string(grid_[static_cast<std::size_t>(r)].size()) +
                                         " characters long, the first map line " + std::to_string(w));
        // Squares and the sides between them alternate, so 61 lines hold 30 rows of squares and 31
        // rows of sides.
        int rows = (h - 1) / 2, cols = static_cast<int>(w - 1) / 2;
        Level& lv = out_.level;
        // Level::blank makes a new level, so the name from the level line is carried over by hand.
        std::string name = lv.name;
        lv = Level::blank(rows, cols, 0);
        lv.name = name;
        // Line r = 2k + 1 holds the squares of y = rows - k; column c = 2i + 1 the squares of x = i + 1.
        for (int k = 0; k < rows; ++k) {
            int r = 2 * k + 1, y = rows - k;
            for (int i = 0; i < cols; ++i) {
                int c = 2 * i + 1, x = i + 1;
                char ch = grid_[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
                Long m;
                if (auto it = legend_.find(ch); it != legend_.end()) m = it->second;
                else if (auto d = defaultLegend().find(ch); d != defaultLegend().end()) m = d->second;
                else
                    throw SourceError(
                        file_, mapLine_ + r,
                        "column " + std::to_string(c + 1) + ": '" + std::string(1, ch) + "' is no square symbol");
                // The symbol's features are added to the mask the blank square already has, so
                // flags set by Level::blank are kept.
                lv.at(x, y).Flags = toWord(m | lv.mask(x, y));
            }
        }
        // Sides: the west and south edges are not stored but must be drawn as walls.
        for (int r = 1; r < h; r += 2) {
            if (side(r, 0) != SideKind::Wall) failAt(mapLine_ + r, "the west edge must be a wall");
            if (side(r, static_cast<int>(w) - 1) != SideKind::Wall)
                failAt(mapLine_ + r, "the east edge must be a wall");
        }
        for (int c = 1; c < static_cast<int>(w); c += 2) {
            if (side(0, c) != SideKind::Wall) failAt(mapLine_, "the north edge must be a wall");
            if (side(h - 1, c) != SideKind::Wall) failAt(mapLine_ + h - 1, "the south edge must be a wall");
        }
        // Sets all three bits of a side, so a side is a wall, a door, a secret door or, with none
        // of them, open, whatever it was before.
        auto setSide = [&](int x, int y, SideKind k, Bit wall, Bit door, Bit secret) {
            lv.set(x, y, wall, k == SideKind::Wall);
            lv.set(x, y, door, k == SideKind::Door);
            lv.set(x, y, secret, k == SideKind::Secret);
        };
        for (int k = 0; k < rows; ++k) {
            int y = rows - k;
            // Starts at i = 1 and stops before cols, so the outer edges are checked above but not
            // written here. Column 4, for example, is the east side of x = 2.
            for (int i = 1; i < cols; ++i)  // east side of x = i: line 2k + 1, column 2i
                setSide(i, y, side(2 * k + 1, 2 * i), RightWall, RightDoor, RightSDoor);
            if (y < rows)  // north side of y: line 2k
                for (int i = 0; i < cols; ++i)
                    setSide(i + 1, y, side(2 * k, 2 * i + 1), UpperWall, UpperDoor, UpperSDoor);
        }
        // Rock is closed on every side; sides between two rock squares are walled whatever is drawn.
        for (int y = 1; y <= rows; ++y)
            for (int x = 1; x <= cols; ++x) {
                if (!lv.has(x, y, Rock)) continue;
                for (int d = 1; d <= 4; ++d) {
                    Side s = sideOf(lv, x, y, d);
                    // The outer edge has no square beyond it, so it is left out before stepFrom
                    // moves on.
                    if (s.edge) continue;
                    int nx = x, ny = y;
                    stepFrom(nx, ny, d);
                    bool rockBeyond = lv.has(nx, ny, Rock);
                    // Towards a square that is not rock the wall must already be drawn; a gap or
                    // door there is refused instead of silently closed. Between two rock squares
                    // any drawing is accepted and closed below.
                    if (!rockBeyond && (!s.wall || s.door || s.secret))
                        failAt(mapLine_ + 2 * (rows - y) + 1, "the rock at (" + std::to_string(x) + ", " +
                                                                  std::to_string(y) +
                                                                  ") must be walled off from the square beside it");
                    // Finds the square that stores the side. The west side of a rock at (5, 5) is
                    // the right side of (4, 5), and its south side the upper side of (5, 4).
                    int hx = x, hy = y;
                    if (d == 3) --hy;
                    if (d == 4) --hx;
                    bool ns = d == 1 || d == 3;
                    setSide(hx, hy, SideKind::Wall, ns ? UpperWall : RightWall, ns ? UpperDoor : RightDoor,
                            ns ? UpperSDoor : RightSDoor);
                }
            }
    }

    // Words outside this list give -1, which areaLine turns into an error.
    static Integer chanceCode(const std::string& s) {
        if (s == "always") return 0;
        if (s == "often") return 1;
        if (s == "sometimes") return 2;
        if (s == "never") return 3;
        return -1;
    }

    void areaLine(const std::vector<std::string>& w) {
        int a = number(arg(w, 1, "an area number"), "area number");
        if (a < 0) fail("area numbers start at 0");
        if (areaLines_.count(a)) fail("area " + std::to_string(a) + " is described twice");
        // Kept for fillAreas, which finds bad starting squares later and must still name this
        // line.
        areaLines_[a] = line_ + 1;
        MazeArea ar;
        std::vector<std::pair<int, int>> seeds;
        bool content = false;
        for (std::size_t i = 2; i < w.size(); i += 2) {
            const std::string& key = w[i];
            const std::string& val = arg(w, i + 1, ("a value after '" + key + "'").c_str());
            // A text and the three sounds share the fields Kind and Value, so a second one on the
            // same line would overwrite the first; the flag refuses it.
            auto setContent = [&](Integer kind) {
                if (content) fail("an area has one text or sound");
                content = true;
                ar.Kind = kind;
                ar.Value = static_cast<Integer>(number(val, key.c_str()));
            };
            if (key == "at") {
                // 'at' may be repeated, which lets one area cover several separate rooms.
                seeds.push_back(point(val));
            } else if (key == "types") {
                std::stringstream ss(val);
                for (std::string t; std::getline(ss, t, ',');) {
                    int b = number(t, "monster type");
                    // One bit for each type: "types 1,4" sets bits 1 and 4, which is 18. With 30
                    // as the highest type, the sign bit of a 32-bit Long is never touched.
                    if (b < 0 || b > 30) fail("monster type " + t + " is outside 0 to 30");
                    ar.TypeMask |= Long{1} << b;
                }
            } else if (key == "class") {
                ar.SpecialClass = static_cast<Integer>(number(val, "class"));
            } else if (key == "classchance" || key == "lairchance") {
                Integer code = chanceCode(val);
                if (code < 0) fail("'" + val + "' is no chance (always, often, sometimes, never)");
                (key == "classchance" ? ar.SpecialChance : ar.LairChance) = code;
            } else if (key == "lair") {
                ar.Lair = static_cast<Integer>(number(val, "lair"));
            } else if (key == "level") {
                ar.MonsterLevel = static_cast<Integer>(number(val, "level"));
            } else if (key == "regen") {
                ar.RegenMinutes = static_cast<Integer>(number(val, "regen"));
            } else if (key == "text") {
                setContent(SquareKind::Text);
            } else if (key == "arrive") {
                setContent(SquareKind::SoundOnArrival);
            } else if (key == "leave") {
                setContent(SquareKind::SoundOnLeaving);
            } else if (key == "ambient") {
                setContent(SquareKind::AmbientSound);
            } else {
                fail("'" + key +
                     "' is no area field (at, types, class, classchance, lair, lairchance, level, regen, text, "
                     "arrive, leave, ambient)");
            }
        }
        if (w.size() % 2 != 0) fail("area fields come in pairs: a name and its value");
        // Area 0 takes what is left over, so it has no starting square, while the others need one
        // to spread from.
        if (a == 0 && !seeds.empty()) fail("area 0 is what no room covers; it has no 'at'");
        if (a > 0 && seeds.empty()) fail("area " + std::to_string(a) + " needs 'at X,Y' inside it");
        areas_[a] = ar;
        seeds_[a] = seeds;
    }

    void fillAreas() {
        Level& lv = out_.level;
        // The map is ordered by number, so its last key is the highest area.
        int highest = areas_.empty() ? 0 : areas_.rbegin()->first;
        for (int a = 1; a <= highest; ++a)
            if (!areas_.count(a))
                failAt(0, "area " + std::to_string(a) + " is missing (areas run from 1 to " + std::to_string(highest) +
                              " without gaps)");
        lv.header.HighestArea = static_cast<Integer>(highest);
        // One entry more than the highest number, because area 0 has its own; it keeps the default
        // values when the source does not describe it.
        lv.areas.assign(static_cast<std::size_t>(highest + 1), MazeArea{});
        for (const auto& [a, ar] : areas_) lv.areas[static_cast<std::size_t>(a)] = ar;
        // A room is the squares its seed reaches without crossing a wall, a door or a secret door.
        std::vector<int> owner(lv.squares.size(), 0);
        // Areas spread in rising order of number. If two of them start in the same room, the lower
        // one takes it and the error falls on the line of the higher one.
        for (const auto& [a, seeds] : seeds_) {
            for (auto [sx, sy] : seeds) {
                line_ = areaLines_[a] - 1;
                if (lv.has(sx, sy, Rock)) fail("area " + std::to_string(a) + " starts in rock");
                std::deque<std::pair<int, int>> q{{sx, sy}};
                auto idx = [&](int x, int y) { return static_cast<std::size_t>((y - 1) * lv.rows() + x - 1); };
                // A second start in a room this area already covers is harmless and needs no new
                // search.
                if (owner[idx(sx, sy)] == a) continue;
                if (owner[idx(sx, sy)] != 0)
                    fail("area " + std::to_string(a) + " starts inside area " + std::to_string(owner[idx(sx, sy)]));
                owner[idx(sx, sy)] = a;
                while (!q.empty()) {
                    auto [x, y] = q.front();
                    q.pop_front();
                    for (int d = 1; d <= 4; ++d) {
                        Side s = sideOf(lv, x, y, d);
                        // sideOf looks from the square outwards, so this one test closes all four
                        // directions, the level's edge included.
                        if (s.edge || s.wall || s.door || s.secret) continue;
                        int nx = x, ny = y;
                        stepFrom(nx, ny, d);
                        int& o = owner[idx(nx, ny)];
                        if (o == a) continue;
                        if (o != 0)
                            fail("area " + std::to_string(a) + " runs into area " + std::to_string(o) + " at (" +
                                 std::to_string(nx) + ", " + std::to_string(ny) +
                                 "): close the room with walls or doors");
                        // Marked when queued, not when taken out, so a square reached from two
                        // neighbours is queued once.
                        o = a;
                        q.push_back({nx, ny});
                    }
                }
            }
        }
        // Squares no start has reached still have owner 0 and so belong to area 0; that includes
        // the rock, which is walled off from open squares.
        for (std::size_t n = 0; n < owner.size(); ++n) lv.squares[n].Area = static_cast<Integer>(owner[n]);
    }

    void teleportLine(const std::vector<std::string>& w) {
        MazeTeleporter t;
        auto [fx, fy] = point(arg(w, 1, "the square it starts on"));
        t.FromX = static_cast<Integer>(fx);
        t.FromY = static_cast<Integer>(fy);
        std::size_t i = 2;
        const std::string& how = arg(w, i, "'to X,Y' or 'random'");
        if (how == "to") {
            // The destination does not go through point(), as that tests against the size of this
            // level and the teleporter may lead to another one.
            const std::string& p = arg(w, i + 1, "the square it leads to");
            auto comma = p.find(',');
            if (comma == std::string::npos) fail("'" + p + "' is not a square X,Y");
            t.ToX = static_cast<Integer>(number(p.substr(0, comma), "X"));
            t.ToY = static_cast<Integer>(number(p.substr(comma + 1), "Y"));
            if (t.ToX == 0 || t.ToY == 0) fail("a fixed destination needs X and Y from 1");
            i += 2;
        } else if (how == "random") {
            i += 1;
        } else {
            fail("'" + how + "': a teleporter leads 'to X,Y' or to a 'random' square");
        }
        // i now stands behind the destination: 4 after 'to X,Y', 3 after 'random'. Exactly two
        // more words may follow, as in "teleport 3,4 to 5,6 level 2"; without them ToLevel keeps
        // its default.
        if (i < w.size()) {
            if (w[i] != "level" || i + 2 != w.size()) fail("after the destination only 'level N' may follow");
            t.ToLevel = static_cast<Integer>(number(w[i + 1], "level"));
        }
        out_.level.teleporters.push_back(t);
    }

    void chuteLine(const std::vector<std::string>& w) {
        MazeChute c;
        auto [x, y] = point(arg(w, 1, "its square"));
        // arg() comes first, so a missing word gets its own message. The length test then
        // guarantees that w[3] exists below.
        if (arg(w, 2, "'drop N'") != "drop" || w.size() != 4) fail("a chute line reads 'chute X,Y drop N'");
        c.X = static_cast<Integer>(x);
        c.Y = static_cast<Integer>(y);
        c.Drop = static_cast<Integer>(number(w[3], "drop"));
        out_.level.chutes.push_back(c);
    }

    void squareLine(const std::vector<std::string>& w) {
        // These words stand for values of the same Kind field that areas use, but healing,
        // restoring, harming and draining can be given to single squares only.
        static const std::map<std::string, Integer> kinds = {
            {"text", SquareKind::Text},
            {"arrive", SquareKind::SoundOnArrival},
            {"leave", SquareKind::SoundOnLeaving},
            {"ambient", SquareKind::AmbientSound},
            {"heal", SquareKind::GainHits},
            {"restore", SquareKind::GainSpellPoints},
            {"harm", SquareKind::LoseHits},
            {"drain", SquareKind::LoseSpellPoints},
        };
        auto [x, y] = point(arg(w, 1, "its square"));
        const std::string& kind = arg(w, 2, "a content (text, arrive, leave, ambient, heal, restore, harm, drain)");
        auto it = kinds.find(kind);
        if (it == kinds.end())
            fail("'" + kind + "' is no square content (text, arrive, leave, ambient, heal, restore, harm, drain)");
        if (w.size() != 4) fail("a square line reads 'square X,Y " + kind + " N'");
        MazeSquare& sq = out_.level.at(x, y);
        // A square has one Kind and one Value, so a second line for the same square is refused
        // instead of replacing the first.
        if (sq.Kind != 0) fail("the square already has a content");
        sq.Kind = it->second;
        sq.Value = static_cast<Integer>(number(w[3], "value"));
    }

    std::vector<std::string> lines_;
    std::string file_;
    // Index into lines_, from 0; messages add 1.
    int line_ = 0;
    int mapLine_ = 0;  // line number of the map's first line
    std::vector<std::string> grid_;
    std::map<char, Long> legend_;
    // Line number, counted from 1, and words of the lines that wait for the map.
    std::vector<std::pair<int, std::vector<std::string>>> pending_;
    std::map<int, MazeArea> areas_;
    std::map<int, std::vector<std::pair<int, int>>> seeds_;
    // Area number to the line that describes it; it also serves to find an area described twice.
    std::map<int, int> areaLines_;
    LevelSource out_;
};

}  // namespace

LevelSource parseLevelSource(const std::string& text, const std::string& fileName) {
    return LevelParser(text, fileName).parse();
}

Maze assembleMaze(std::vector<LevelSource> levels) {
    // The sources may come in any order; the sorting puts level 1 first, as the place in
    // maze.levels gives the number.
    std::sort(levels.begin(), levels.end(),
              [](const LevelSource& a, const LevelSource& b) { return a.number < b.number; });
    Maze maze;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // One comparison finds gaps and repeats alike: the numbers 1, 2, 2 fail at the third
        // place, where 3 is expected, and 1, 3 at the second.
        if (levels[i].number != static_cast<int>(i) + 1)
            throw SourceError("level " + std::to_string(levels[i].number), 0,
                              "levels must be numbered 1 to N without gaps or repeats (expected level " +
                                  std::to_string(i + 1) + ")");
        maze.levels.push_back(std::move(levels[i].level));
    }
    return maze;
}

std::map<int, std::string> parseTexts(const std::string& text, const std::string& fileName) {
    std::map<int, std::string> texts;
    // -1 means that no @ line has been met; until then blank lines and comments are the only lines
    // allowed.
    int current = -1;
    int lineNo = 0;
    for (const std::string& l : splitLines(text)) {
        ++lineNo;
        // # and @ count in the first column alone. With a blank before it, such a line becomes
        // part of the text.
        if (!l.empty() && l[0] == '#') continue;
        if (!l.empty() && l[0] == '@') {
            std::string n = l.substr(1);
            while (!n.empty() && (n.back() == ' ' || n.back() == '\t')) n.pop_back();
            char* end = nullptr;
            long v = std::strtol(n.c_str(), &end, 10);
            if (n.empty() || *end != '\0' || v < 0 || v > 8191)
                throw SourceError(fileName, lineNo, "'" + l + "' is not @ and a text number from 0 to 8191");
            current = static_cast<int>(v);
            if (texts.count(current)) throw SourceError(fileName, lineNo, "text " + n + " is written twice");
            // The number is entered at once, so a text without any lines is still present, as an
            // empty one.
            texts[current] = "";
            continue;
        }
        if (current < 0) {
            if (l.find_first_not_of(" \t") == std::string::npos) continue;
            throw SourceError(fileName, lineNo, "text before the first @number line");
        }
        std::string body = l;
        auto b = body.find_first_not_of(" \t");
        // Blank lines inside a text are dropped: they neither end it nor leave a gap in it.
        if (b == std::string::npos) continue;
        body = body.substr(b);
        while (!body.empty() && (body.back() == ' ' || body.back() == '\t')) body.pop_back();
        std::string& t = texts[current];
        // The lines of a text are joined into one with a single blank between them, so line breaks
        // in the source can be moved freely.
        if (!t.empty()) t += ' ';
        t += vb::utf8ToCp1252(body);
    }
    return texts;
}

// Reads a 2-byte count, then a 4-byte position for each text; a position counts bytes from 1 and
// leads to a 2-byte length with the text behind it. Only texts that have a length and lie wholly
// inside the bytes are listed.
std::set<int> indexedTextNumbers(const std::string& bytes) {
    std::set<int> numbers;
    auto i2 = [&](std::size_t at, bool& ok) -> int {
        // Tests the end before copying, and clears ok so that the loop stops. memcpy is used
        // because the numbers need not be aligned.
        if (at + 2 > bytes.size()) return ok = false, 0;
        Integer v;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    auto i4 = [&](std::size_t at, bool& ok) -> long {
        if (at + 4 > bytes.size()) return ok = false, 0;
        Long v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    bool ok = true;
    int n = i2(0, ok);
    for (int i = 0; ok && i < n && i <= 8191; ++i) {
        // Entry i follows the count, so entry 3 is read at byte 2 + 4 * 3 = 14.
        long pos = i4(2 + 4 * static_cast<std::size_t>(i), ok);
        // A position below 1 or a cut-off table ends the whole scan, not just this entry; numbers
        // found so far are kept.
        if (!ok || pos < 1) break;
        // The position counts from 1 and the bytes from 0, hence the - 1. The text itself starts
        // two bytes later, which the next test adds to the length.
        int len = i2(static_cast<std::size_t>(pos - 1), ok);
        if (ok && len > 0 && static_cast<std::size_t>(pos - 1) + 2 + static_cast<std::size_t>(len) <= bytes.size())
            numbers.insert(i);
    }
    return numbers;
}

}  // namespace keldar::mazetools
