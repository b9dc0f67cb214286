/*
 * Converts a maze between its file bytes and an in-memory Maze, and answers questions about the
 * sides of its squares. packMaze lays out the level pointers and blocks through RecordImage, while
 * unpackMaze walks the same layout through getRecord and checks each block before reading it. Both
 * take positions from the MazeRecords formulas, so a change of layout there reaches both
 * directions. Level::set, Level::blank and sideOf share one convention: a square stores its east
 * and north sides, and its other two belong to its neighbours.
 */
#include "dungeon/maze_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "platform/vb/vb.h"

namespace keldar::mazeimage {

// Changes one bit and writes the whole flag word back, leaving the other bits alone. The
// coordinates are not checked, so the square must lie inside the level.
void Level::set(int x, int y, SquareFlags::Bit b, bool on) {
    Long m = mask(x, y);
    m = on ? (m | SquareFlags::bit(b)) : (m & ~SquareFlags::bit(b));
    at(x, y).Flags = SquareFlags::toWord(m);
}

Level Level::blank(int rows, int columns, int highestArea) {
    Level l;
    l.header.Rows = static_cast<Integer>(rows);
    l.header.Columns = static_cast<Integer>(columns);
    l.header.HighestArea = static_cast<Integer>(highestArea);
    l.header.HighestChute = -1;
    l.header.Teleporters = 0;
    l.squares.assign(static_cast<std::size_t>(rows * columns), MazeSquare{});
    // Area numbers start at 0, so a highest area of 4 needs five records.
    l.areas.assign(static_cast<std::size_t>(highestArea + 1), MazeArea{});
    // Header and squares must be in place by now, since set finds a square through the row count.
    // The west and south edges get no bits because no square stores them; sideOf supplies those
    // walls.
    for (int y = 1; y <= rows; ++y) l.set(columns, y, SquareFlags::RightWall);
    for (int x = 1; x <= columns; ++x) l.set(x, rows, SquareFlags::UpperWall);
    return l;
}

void stepFrom(int& x, int& y, int direction) {
    switch (direction) {
    case 1: ++y; break;
    case 2: ++x; break;
    case 3: --y; break;
    case 4: --x; break;
    default: break;
    }
}

Side sideOf(const Level& level, int x, int y, int direction) {
    using namespace SquareFlags;
    Side s;
    bool northSouth = direction == 1 || direction == 3;
    // The edge is settled before any bit is read, because the neighbour a south or west side
    // belongs to would lie outside the level. Door bits stored on an outer side are not reported.
    if ((direction == 1 && y == level.rows()) || (direction == 2 && x == level.columns()) ||
        (direction == 3 && y == 1) || (direction == 4 && x == 1)) {
        s.edge = true;
        s.wall = true;
        return s;
    }
    // The south side of (4, 2) is the upper side of (4, 1), and its west side is the right side of
    // (3, 2).
    if (direction == 3) --y;
    if (direction == 4) --x;
    Long m = level.mask(x, y);
    s.wall = has(m, northSouth ? UpperWall : RightWall);
    s.door = has(m, northSouth ? UpperDoor : RightDoor);
    s.secret = has(m, northSouth ? UpperSDoor : RightSDoor);
    return s;
}

std::string describe(const Problem& p) {
    std::ostringstream o;
    // Level 0 stands for the whole file and gives text such as "maze: file: the file holds no
    // level count".
    if (p.level > 0) {
        o << "level " << p.level;
        if (p.x != 0 || p.y != 0) o << " (" << p.x << ", " << p.y << ")";
    } else {
        o << "maze";
    }
    o << ": " << p.rule << ": " << p.text;
    return o.str();
}

namespace {

// The file's bytes: record r at byte (r - 1) * 20, unused bytes zero.
class RecordImage {
public:
    // Record numbers start at 1, so record 3 begins at byte 40. The image grows with zeros as
    // needed, and a record shorter than 20 bytes leaves the rest of its slot as it was. No record
    // may pack to more than 20 bytes, a size MazeArea already fills.
    template <class Rec>
    void put(Long record, const Rec& r) {
        std::vector<std::uint8_t> b = vb::pack(r);
        std::size_t at = static_cast<std::size_t>(record - 1) * kMazeRecordLength;
        if (bytes_.size() < at + kMazeRecordLength) bytes_.resize(at + kMazeRecordLength, 0);
        std::copy(b.begin(), b.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Only ever lengthens the image. It matters for a last level without chutes, whose block ends
    // in an unused record that no put call writes.
    void reserve(Long records) {
        std::size_t n = static_cast<std::size_t>(records) * kMazeRecordLength;
        if (bytes_.size() < n) bytes_.resize(n, 0);
    }
    std::string str() const { return std::string(bytes_.begin(), bytes_.end()); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::string packMaze(const Maze& maze) {
    RecordImage img;
    MazeInfo info;
    info.LevelCount = static_cast<Integer>(maze.levelCount());
    if (!maze.levels.empty()) {
        info.Rows = maze.levels.front().header.Rows;
        info.Columns = maze.levels.front().header.Columns;
    }
    img.put(1, info);
    // Record 1 and one pointer per level come first, so with 3 levels the first header is record
    // 5.
    Long base = maze.levelCount() + 2;
    for (int l = 1; l <= maze.levelCount(); ++l) {
        const Level& lv = maze.level(l);
        // The counts follow the records the level holds.
        LevelHeader h = lv.header;
        // Only the copy is corrected; the caller's level keeps its own counts. Rows and Columns
        // are taken as they stand, so the squares must number exactly rows times columns or they
        // would not line up with the areas behind them. A level needs at least one area, because
        // unpackMaze refuses a highest area of -1.
        h.HighestArea = static_cast<Integer>(lv.areas.size()) - 1;
        h.Teleporters = static_cast<Integer>(lv.teleporters.size());
        h.HighestChute = static_cast<Integer>(lv.chutes.size()) - 1;
        img.put(MazeRecords::levelPointer(static_cast<Integer>(l)), base);
        img.put(base, h);
        for (std::size_t n = 0; n < lv.squares.size(); ++n) img.put(base + 1 + static_cast<Long>(n), lv.squares[n]);
        for (std::size_t a = 0; a < lv.areas.size(); ++a)
            img.put(MazeRecords::area(base, h, static_cast<Integer>(a)), lv.areas[a]);
        for (std::size_t t = 0; t < lv.teleporters.size(); ++t)
            img.put(MazeRecords::teleporter(base, h, static_cast<Integer>(t)), lv.teleporters[t]);
        for (std::size_t c = 0; c < lv.chutes.size(); ++c)
            img.put(MazeRecords::chute(base, h, static_cast<Integer>(c)), lv.chutes[c]);
        // A 30 x 30 level with areas 0 to 4, two teleporters and one chute spans 900 + 4 + 2 + 0 +
        // 5 = 911 records, so a block at record 5 is followed by one at record 916.
        base += MazeRecords::blockLength(h);
        // The unused records of the block are zeros, the last one included.
        img.reserve(base - 1);
    }
    return img.str();
}

namespace {

// One record's bytes, zeros past its end.
struct RecordBytes {
    const char* data;
    // Feeds the unpacker from a single record: a request reaching past byte 20 is filled with
    // zeros instead of bytes of the next record, and the result counts the real bytes alone.
    static std::size_t pull(void* ctx, std::size_t offset, std::uint8_t* dst, std::size_t n) {
        const char* data = static_cast<RecordBytes*>(ctx)->data;
        const std::size_t have = offset < kMazeRecordLength ? kMazeRecordLength - offset : 0;
        const std::size_t take = std::min(have, n);
        if (take) std::memcpy(dst, data + offset, take);
        if (take < n) std::memset(dst + take, 0, n - take);
        return take;
    }
};

// Record r of the bytes; false when the bytes end before it.
template <class Rec>
bool getRecord(const std::string& bytes, Long record, Rec& r) {
    // The division drops an incomplete record at the end, so such a tail is treated as absent.
    std::size_t records = bytes.size() / kMazeRecordLength;
    if (record < 1 || static_cast<std::size_t>(record) > records) return false;
    RecordBytes source{bytes.data() + static_cast<std::size_t>(record - 1) * kMazeRecordLength};
    vb::Unpacker u(&RecordBytes::pull, &source, SIZE_MAX);
    u("", r);
    return true;
}

}  // namespace

// Stops at the first fault that makes a block unreadable, because later blocks are judged by where
// this one ends. Faults are appended, so entries already in problems stay.
Maze unpackMaze(const std::string& bytes, std::vector<Problem>& problems) {
    Maze maze;
    auto fault = [&](int level, const std::string& text) { problems.push_back({level, 0, 0, "file", text}); };
    Long records = static_cast<Long>(bytes.size() / kMazeRecordLength);
    MazeInfo info;
    if (!getRecord(bytes, 1, info)) {
        fault(0, "the file holds no level count");
        return maze;
    }
    if (info.LevelCount < 1) {
        fault(0, "level count " + std::to_string(info.LevelCount) + " is below 1");
        return maze;
    }
    // The lowest record the next block may start at. A block may start later, leaving a gap, but
    // not earlier; this also catches a pointer of 0.
    Long expected = info.LevelCount + 2;
    for (int l = 1; l <= info.LevelCount; ++l) {
        Long base = 0;
        if (!getRecord(bytes, MazeRecords::levelPointer(static_cast<Integer>(l)), base)) {
            fault(l, "the file ends before the level's pointer");
            break;
        }
        if (base < expected) {
            fault(l, "the level's header at record " + std::to_string(base) +
                         " overlaps what comes before it (record " + std::to_string(expected) + " or later)");
            break;
        }
        Level lv;
        if (!getRecord(bytes, base, lv.header)) {
            fault(l, "the level's header at record " + std::to_string(base) + " lies past the end of the file");
            break;
        }
        const LevelHeader& h = lv.header;
        // These limits must hold before the block length and the vector sizes are computed, since
        // a negative count would turn into an enormous size.
        if (h.Rows < 1 || h.Columns < 1 || h.HighestArea < 0 || h.HighestChute < -1 || h.Teleporters < 0) {
            fault(l, "the level's header is not a header (rows " + std::to_string(h.Rows) + ", columns " +
                         std::to_string(h.Columns) + ")");
            break;
        }
        // The last record of the block: base 5 and length 911 give 915. Once this lies within the
        // file, the reads below cannot miss, so their results are not tested.
        Long end = base + MazeRecords::blockLength(h) - 1;
        if (end > records) {
            fault(l, "the level's records run to record " + std::to_string(end) + " past the end of the file (" +
                         std::to_string(records) + " records)");
            break;
        }
        lv.squares.resize(static_cast<std::size_t>(h.Rows) * h.Columns);
        for (std::size_t n = 0; n < lv.squares.size(); ++n)
            getRecord(bytes, base + 1 + static_cast<Long>(n), lv.squares[n]);
        lv.areas.resize(static_cast<std::size_t>(h.HighestArea) + 1);
        for (std::size_t a = 0; a < lv.areas.size(); ++a)
            getRecord(bytes, MazeRecords::area(base, h, static_cast<Integer>(a)), lv.areas[a]);
        lv.teleporters.resize(static_cast<std::size_t>(h.Teleporters));
        for (std::size_t t = 0; t < lv.teleporters.size(); ++t)
            getRecord(bytes, MazeRecords::teleporter(base, h, static_cast<Integer>(t)), lv.teleporters[t]);
        lv.chutes.resize(static_cast<std::size_t>(h.HighestChute + 1));
        for (std::size_t c = 0; c < lv.chutes.size(); ++c)
            getRecord(bytes, MazeRecords::chute(base, h, static_cast<Integer>(c)), lv.chutes[c]);
        // h refers into lv and must not be used after the move; the end was worked out beforehand
        // for that reason.
        maze.levels.push_back(std::move(lv));
        expected = end + 1;
    }
    // Compared only when all the levels were read, which also ensures that there is a first level.
    // A mismatch is reported but the levels are kept.
    if (maze.levelCount() == info.LevelCount &&
        (info.Rows != maze.levels.front().header.Rows || info.Columns != maze.levels.front().header.Columns)) {
        fault(0, "record 1 gives the size " + std::to_string(info.Rows) + " x " + std::to_string(info.Columns) +
                     ", level 1 is " + std::to_string(maze.levels.front().header.Rows) + " x " +
                     std::to_string(maze.levels.front().header.Columns));
    }
    return maze;
}

}  // namespace keldar::mazeimage
