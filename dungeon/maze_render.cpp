/*
 * Draws a level as text for people to read. renderMap builds a character grid in which squares,
 * sides and posts each have their own cells, taking the sides from sideOf and the symbols from
 * defaultLegend, and hands out spare symbols for feature combinations the legend lacks.
 * renderLevel puts rulers round that map, then adds the area map and the lists of teleporters,
 * chutes, square contents and area settings. Nothing here changes the level, but its squares must
 * match the size in its header, because they are read without a check.
 */
#include "dungeon/maze_render.h"

#include <iomanip>
#include <map>
#include <sstream>

namespace keldar::mazeimage {

using namespace SquareFlags;

// Each symbol stands for a complete set of features, not for one bit among others, so a square
// with both water and fog matches neither symbol. Space and dot both mean plain floor.
const std::map<char, Long>& defaultLegend() {
    static const std::map<char, Long> legend = {
        {' ', 0},
        {'.', 0},
        {'#', bit(Rock)},
        {'<', bit(StairsUp)},
        {'>', bit(StairsDown)},
        {'O', bit(Pit)},
        {'T', bit(Teleporter)},
        {'R', bit(RandomTeleporter)},
        {'~', bit(Water)},
        {'Q', bit(Quicksand)},
        {'L', bit(Lava)},
        {'@', bit(Rotator)},
        {'A', bit(AntiMagic)},
        {'Z', bit(AntiTeleport)},
        {'F', bit(Fog)},
        {'C', bit(Chute)},
        {'U', bit(Stud)},
        {'X', bit(Extinguish)},
        {'n', bit(FaceNorth)},
        {'e', bit(FaceEast)},
        {'s', bit(FaceSouth)},
        {'w', bit(FaceWest)},
    };
    return legend;
}

// The six side bits have no word here because sides are drawn between the squares.
const std::map<std::string, Bit>& featureWords() {
    static const std::map<std::string, Bit> words = {
        {"face-north", FaceNorth},
        {"face-east", FaceEast},
        {"face-south", FaceSouth},
        {"face-west", FaceWest},
        {"extinguish", Extinguish},
        {"pit", Pit},
        {"stairs-up", StairsUp},
        {"stairs-down", StairsDown},
        {"teleporter", Teleporter},
        {"water", Water},
        {"quicksand", Quicksand},
        {"rotator", Rotator},
        {"anti-magic", AntiMagic},
        {"rock", Rock},
        {"fog", Fog},
        {"chute", Chute},
        {"stud", Stud},
        {"random-teleporter", RandomTeleporter},
        {"anti-teleport", AntiTeleport},
        {"lava", Lava},
    };
    return words;
}

namespace {

// Bits 0 to 5, together 63. They are removed before a symbol is looked up, so a walled pit gets
// the same symbol as an open one.
constexpr Long kSideBits =
    bit(RightWall) | bit(UpperWall) | bit(RightDoor) | bit(UpperDoor) | bit(RightSDoor) | bit(UpperSDoor);

// The order decides what shows when several bits are set: a door hides a secret door, and both
// hide a wall. A side drawn as D can therefore still be impassable.
char sideChar(const Side& s, bool vertical, bool rockBothSides) {
    if (s.door) return 'D';
    if (s.secret) return 'S';
    if (s.wall || s.edge) return rockBothSides ? '#' : (vertical ? '|' : '-');
    return ' ';
}

// Words come out in the map's alphabetical order, not in bit order: fog with water gives "fog
// water".
std::string featureNames(Long m) {
    std::string out;
    for (const auto& [word, b] : featureWords())
        if (has(m, b)) out += (out.empty() ? "" : " ") + word;
    return out;
}

}  // namespace

std::string renderMap(const Level& lv, std::string* legendLines) {
    // The legend turned round, from mask to symbol. The dot is skipped so that plain floor is
    // drawn as a space.
    std::map<Long, char> symbols;
    for (const auto& [c, m] : defaultLegend())
        if (c != '.') symbols.emplace(m, c);
    // None of these 30 characters occurs in the default legend, so a spare symbol cannot be
    // mistaken for a standard one. A symbol added to the legend must be taken out of this string.
    const std::string spare = "123456789abcdfghijkmopqrtuvxyz";
    std::size_t nextSpare = 0;
    std::map<Long, char> extra;

    int rows = lv.rows(), cols = lv.columns();
    // Everything outside the level counts as rock, so solid rock at the rim merges with the
    // border.
    auto rock = [&](int x, int y) { return !lv.inside(x, y) || lv.has(x, y, Rock); };
    // Squares fall on odd lines and columns with the sides between them, hence twice the size plus
    // one for the closing border.
    std::vector<std::string> grid(static_cast<std::size_t>(2 * rows + 1),
                                  std::string(static_cast<std::size_t>(2 * cols + 1), ' '));
    for (int k = 0; k <= 2 * rows; ++k) {
        for (int c = 0; c <= 2 * cols; ++c) {
            char& ch = grid[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
            // Line k: squares of y = rows - (k - 1) / 2 on odd lines; column c: x = (c + 1) / 2.
            if (k % 2 == 1 && c % 2 == 1) {
                int x = (c + 1) / 2, y = rows - (k - 1) / 2;
                Long m = lv.mask(x, y) & ~kSideBits;
                if (auto it = symbols.find(m); it != symbols.end()) {
                    ch = it->second;
                } else if (auto e = extra.find(m); e != extra.end()) {
                    ch = e->second;
                } else {
                    // The symbol is remembered for the mask, so equal squares look alike. Once the
                    // spares run out, further combinations share the question mark, though each
                    // still gets its own legend line.
                    ch = nextSpare < spare.size() ? spare[nextSpare++] : '?';
                    extra[m] = ch;
                }
            } else if (k % 2 == 1) {  // a west-east side: east of x = c / 2
                int x = c / 2, y = rows - (k - 1) / 2;
                // Column 0 is the west border. No square has it as an east side, so the wall is
                // made up here.
                Side s = x == 0 ? Side{true, true, false, false} : sideOf(lv, x, y, 2);
                ch = sideChar(s, true, rock(x, y) && rock(x + 1, y));
            } else if (c % 2 == 1) {  // a south-north side: north of y = rows - k / 2
                int x = (c + 1) / 2, y = rows - k / 2;
                // The last line is the south border, where y is 0 and again no square stores the
                // side.
                Side s = y == 0 ? Side{true, true, false, false} : sideOf(lv, x, y, 1);
                ch = sideChar(s, false, rock(x, y) && rock(x, y + 1));
            } else {  // a post: between x = c / 2 and c / 2 + 1, y = rows - k / 2 and the one above
                int xw = c / 2, ys = rows - k / 2;
                // Solid only when all four squares round the post are rock; otherwise it starts as
                // a plus sign and the second pass decides.
                if (rock(xw, ys) && rock(xw + 1, ys) && rock(xw, ys + 1) && rock(xw + 1, ys + 1)) ch = '#';
                else ch = '+';
            }
        }
    }
    // A post where no side meets is left blank, so open rooms read as open.
    for (int k = 0; k <= 2 * rows; k += 2)
        for (int c = 0; c <= 2 * cols; c += 2) {
            // This needs the finished grid, since a post looks at the sides below and to its right
            // as well. Blanking one post cannot affect another, because the four neighbours of a
            // post are sides. Positions off the grid count as drawn, so posts on the border stay.
            char& ch = grid[static_cast<std::size_t>(k)][static_cast<std::size_t>(c)];
            if (ch != '+') continue;
            auto at = [&](int r, int cc) {
                if (r < 0 || cc < 0 || r > 2 * rows || cc > 2 * cols) return '#';
                return grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(cc)];
            };
            if (at(k - 1, c) == ' ' && at(k + 1, c) == ' ' && at(k, c - 1) == ' ' && at(k, c + 1) == ' ') ch = ' ';
        }
    std::string out;
    for (const std::string& l : grid) out += l + "\n";
    if (legendLines) {
        legendLines->clear();
        // Lists only the combinations that received a spare symbol, in order of their mask.
        for (const auto& [m, ch] : extra) *legendLines += std::string("legend ") + ch + " " + featureNames(m) + "\n";
    }
    return out;
}

std::string renderLevel(const Level& lv, int number) {
    std::ostringstream o;
    o << "Level " << number;
    if (!lv.name.empty()) o << ": " << lv.name;
    auto count = [](std::size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
    o << "\n"
      << lv.rows() << " x " << lv.columns() << " squares, areas 0 to " << lv.header.HighestArea << ", "
      << count(lv.teleporters.size(), "teleporter") << ", " << count(lv.chutes.size(), "chute")
      << ". North is up; x runs east.\n\n";

    std::string legend;
    // The map is drawn before anything of it is printed because the same call fills in the legend.
    std::string map = renderMap(lv, &legend);
    // Rulers: tens and units of x above the squares, y to the left of each row of squares.
    std::string tens = "    ", units = "    ";
    for (int x = 1; x <= lv.columns(); ++x) {
        // Each x takes two characters, its west side and then the square, behind a margin of four
        // that matches the row labels. At x = 10 the tens ruler shows 1 and the units ruler 0.
        tens += ' ';
        tens += x % 10 == 0 ? static_cast<char>('0' + x / 10) : ' ';
        units += ' ';
        units += static_cast<char>('0' + x % 10);
    }
    while (!tens.empty() && tens.back() == ' ') tens.pop_back();
    o << tens << "\n" << units << "\n";
    std::istringstream lines(map);
    int k = 0;
    for (std::string l; std::getline(lines, l); ++k) {
        // Only odd lines hold squares and get a y label; the lines of sides between them get a
        // blank margin of the same width.
        if (k % 2 == 1) o << std::setw(3) << (lv.rows() - (k - 1) / 2) << ' ' << l << "\n";
        else o << "    " << l << "\n";
    }
    o << "\n";
    if (!legend.empty()) o << legend << "\n";

    o << "Areas (. corridors, # rock, 1-9 then A-Z for 10-35, a-z for 36-61):\n";
    for (int y = lv.rows(); y >= 1; --y) {
        o << std::setw(3) << y << ' ';
        for (int x = 1; x <= lv.columns(); ++x) {
            int a = lv.at(x, y).Area;
            // Rock is tested first and hides the square's area number. Otherwise area 10 gives A,
            // 36 gives a, 61 gives z, and 62 or more gives a question mark.
            char c = lv.has(x, y, Rock) ? '#'
                     : a == 0           ? '.'
                     : a < 10           ? static_cast<char>('0' + a)
                     : a < 36           ? static_cast<char>('A' + a - 10)
                     : a < 62           ? static_cast<char>('a' + a - 36)
                                        : '?';
            o << c;
        }
        o << "\n";
    }
    o << "\n";
    for (std::size_t t = 0; t < lv.teleporters.size(); ++t) {
        const MazeTeleporter& tp = lv.teleporters[t];
        o << "teleporter " << t << ": (" << tp.FromX << ", " << tp.FromY << ") -> ";
        // One zero coordinate is enough to make the target random.
        if (tp.ToX == 0 || tp.ToY == 0) o << "a random square";
        else o << "(" << tp.ToX << ", " << tp.ToY << ")";
        // The level is named only when the teleporter really leads to another one.
        if (tp.ToLevel >= 1 && tp.ToLevel != number) o << " on level " << tp.ToLevel;
        o << "\n";
    }
    for (std::size_t c = 0; c < lv.chutes.size(); ++c)
        o << "chute " << c << ": (" << lv.chutes[c].X << ", " << lv.chutes[c].Y << ") drops " << lv.chutes[c].Drop
          << " level" << (lv.chutes[c].Drop == 1 ? "" : "s") << "\n";
    // Shared by squares and areas. A number missing from it is printed with the word "kind".
    static const std::map<int, const char*> kindNames = {{1, "text"},    {2, "text"},  {3, "arrive"}, {4, "leave"},
                                                         {5, "ambient"}, {6, "item"},  {8, "heal"},   {9, "restore"},
                                                         {10, "harm"},   {11, "drain"}};
    for (int y = lv.rows(); y >= 1; --y)
        for (int x = 1; x <= lv.columns(); ++x) {
            const MazeSquare& sq = lv.at(x, y);
            if (sq.Kind == 0) continue;
            auto it = kindNames.find(sq.Kind);
            o << "square (" << x << ", " << y << "): " << (it != kindNames.end() ? it->second : "kind") << " "
              << sq.Value << "\n";
        }
    for (std::size_t a = 0; a < lv.areas.size(); ++a) {
        const MazeArea& ar = lv.areas[a];
        // Collects just the settings that have an effect, so an area with none of them gets no
        // line at all.
        std::ostringstream f;
        if (ar.TypeMask) {
            f << " types";
            const char* sep = " ";
            // A mask of 10 has bits 1 and 3 set and prints " types 1,3"; the separator changes to
            // a comma after the first number.
            for (int t = 0; t < 31; ++t)
                if (ar.TypeMask & (Long{1} << t)) f << sep << t, sep = ",";
        }
        // The number after the slash is a chance code, not a percentage: 2 means 35 %.
        if (ar.SpecialClass > 0) f << " class " << ar.SpecialClass << "/" << ar.SpecialChance;
        if (ar.Lair > 0) f << " lair " << ar.Lair << "/" << ar.LairChance;
        // A value of 1 or less means the dungeon level itself, so it is left out.
        if (ar.MonsterLevel > 1) f << " level " << ar.MonsterLevel;
        if (ar.RegenMinutes > 0) f << " regen " << ar.RegenMinutes;
        if (ar.Kind > 0) {
            auto it = kindNames.find(ar.Kind);
            f << " " << (it != kindNames.end() ? it->second : "kind") << " " << ar.Value;
        }
        if (!f.str().empty()) o << "area " << a << ":" << f.str() << "\n";
    }
    return o.str();
}

}  // namespace keldar::mazeimage
