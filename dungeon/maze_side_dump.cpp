/*
 * Writes the maze's companion files as text, one path and value at a time, and adds a damage note
 * where a count, position or length does not fit the bytes. The automap is read by record number;
 * the other files run through a cursor, so their fields have to be read in file order even when
 * they are not listed. The maze is loaded on first need and kept in the context, so later dumps
 * with the same context share it. With damageOnly set, masks, squares and items are left out while
 * head values and checks stay.
 */
#include "dungeon/maze_side_dump.h"

#include <algorithm>

#include "dungeon/automap_file.h"
#include "dungeon/placed_item.h"
#include "platform/vb/archive_text.h"
#include "platform/vb/vb.h"
#include "startup/data_files.h"
#include "startup/file_image.h"

namespace keldar {

namespace {

// Builds the path of an element, such as Levels(2) for table "Levels" and index 2.
std::string indexed(const std::string& table, long i) { return table + "(" + std::to_string(i) + ")"; }

template <class T>
void line(std::string& out, const std::string& path, const T& v) {
    out += vb::dumpText(v, path);
}

constexpr int kAutoMapRecordLength = 10;

}  // namespace

// The flag is set before the read, so a missing or broken maze is tried once and later calls
// return null at once. Any unpacking problem, or a maze without levels, counts as no maze. The
// context keeps ownership; callers get a plain pointer that they must not delete.
const mazeimage::Maze* mazeBeside(const DumpContext& context) {
    if (context.folder.empty()) return nullptr;
    if (!context.mazeRead) {
        context.mazeRead = true;
        try {
            std::vector<mazeimage::Problem> problems;
            auto maze = std::make_shared<mazeimage::Maze>(
                mazeimage::unpackMaze(vb::readWholeFile(context.folder + "/KDATA11.KEL"), problems));
            if (problems.empty() && maze->levelCount() > 0) context.maze = std::move(maze);
        } catch (const vb::Error&) {}
    }
    return context.maze.get();
}

void dumpAutoMapFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    RecordImage file(kAutoMapRecordLength, bytes);
    const std::string stamp = file.value<std::string>(1);
    line(out, "Stamp", stamp);
    if (isDamagedStamp(stamp)) damagedNote(out, "the stamp is not a version text");
    const Integer known = file.value<Integer>(kAutoMapDeepestKnownRecord);
    const Integer entered = file.value<Integer>(kAutoMapDeepestEnteredRecord);
    line(out, "DeepestKnown", known);
    line(out, "DeepestEntered", entered);
    if (known < 0) damagedNote(out, "DeepestKnown is below 0");
    if (entered < 0) damagedNote(out, "DeepestEntered is below 0");
    const long records = file.records();
    if (records < 3) {
        damagedNote(out, "the file ends before its third record");
        return;
    }
    // Masks start at record 4, after the three head records, so Masks(1) is record 4. Only masks
    // other than 0 are listed, which is why the line above the list gives their total.
    out += "# " + std::to_string(records - 3) + " square masks; those not listed are 0\n";
    for (long r = 4; r <= records && !context.damageOnly; ++r) {
        Long mask = file.value<Long>(r);
        if (mask != 0) line(out, indexed("Masks", r - 3), mask);
    }
    // A remainder means an unfinished record: 1234 bytes leave 4 after 123 whole ones.
    if (bytes.size() % kAutoMapRecordLength)
        damagedNote(out,
                    "the last record is cut short (" + std::to_string(bytes.size() % kAutoMapRecordLength) + " bytes)");
    if (const mazeimage::Maze* maze = mazeBeside(context)) {
        // The mask of square n of level L lies in record (L - 1) x R x C + n + 3.
        const mazeimage::Level& last = maze->level(maze->levelCount());
        // The last level's rows and columns stand for those of all levels, as in the formula
        // above. With 3 levels of 30 by 30 this is 3 + 2 x 900 + 900 = 2703 records. Only a
        // shorter file is noted; extra records pass.
        const long needed =
            3 + long{maze->levelCount() - 1} * last.rows() * last.columns() + long{last.rows()} * last.columns();
        if (records < needed)
            damagedNote(out, "the maze beside it needs " + std::to_string(needed) + " records, the file holds " +
                                 std::to_string(records));
    }
}

void dumpMirrorFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    FileImage in(bytes);
    Integer levels = in.read<Integer>();
    line(out, "LevelCount", levels);
    checkCount(out, "LevelCount", levels, in.remaining(), 4);
    // Each level needs a 4-byte position, so a negative count or one larger than the bytes left
    // ends the dump before the position table is read.
    if (levels < 0 || static_cast<std::size_t>(levels) * 4 > in.remaining()) return;
    std::vector<Long> positions;
    for (long l = 1; l <= levels; ++l) {
        positions.push_back(in.read<Long>());
        line(out, indexed("Levels", l) + ".Position", positions.back());
    }
    const mazeimage::Maze* beside = mazeBeside(context);
    // A maze with another level count cannot be matched level by level, so it is dropped here and
    // every square is listed instead of only the differing ones.
    const mazeimage::Maze* maze = beside && beside->levelCount() == levels ? beside : nullptr;
    const bool withMaze = maze != nullptr;
    if (withMaze) out += "# squares not listed are as the maze beside it has them\n";
    // Positions count from 1. With 2 levels the count takes 2 bytes and the positions 8, so the
    // first square may start at byte 11 at the earliest; end is one past the last byte.
    const long first = 4L * levels + 3, end = static_cast<long>(bytes.size()) + 1;
    for (long l = 1; l <= levels; ++l) {
        const long from = positions[static_cast<std::size_t>(l - 1)];
        const long to = l < levels ? positions[static_cast<std::size_t>(l)] : end;
        // A level runs up to the next level's position, or to the end of the file for the last
        // one, and must hold whole 14-byte squares. An empty level passes. The first misfit stops
        // the dump, so later levels are not listed.
        if (from < first || to < from || to > end || (to - from) % 14) {
            damagedNote(out, indexed("Levels", l) + ": its squares do not lie between bytes " + std::to_string(from) +
                                 " and " + std::to_string(to));
            return;
        }
        const long squares = (to - from) / 14;
        const mazeimage::Level* level = withMaze ? &maze->level(static_cast<int>(l)) : nullptr;
        if (level && static_cast<std::size_t>(squares) != level->squares.size())
            damagedNote(out, indexed("Levels", l) + " holds " + std::to_string(squares) +
                                 " squares, the maze's level " + std::to_string(level->squares.size()));
        // Turns the position counted from 1 into an offset counted from 0.
        in.seek(static_cast<std::size_t>(from - 1));
        for (long n = 1; n <= squares; ++n) {
            // The square is read before the test, so the cursor moves on even when nothing is
            // listed. Squares beyond the end of the maze's level have nothing to compare with and
            // are listed unless damageOnly is set.
            MazeSquare sq = in.read<MazeSquare>();
            if (context.damageOnly || (level && static_cast<std::size_t>(n) <= level->squares.size() &&
                                       level->squares[static_cast<std::size_t>(n - 1)] == sq))
                continue;
            line(out, indexed("Levels", l) + "." + indexed("Squares", n), sq);
        }
    }
}

void dumpPlacedItemFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    FileImage in(bytes);
    Integer total = in.read<Integer>();
    line(out, "Total", total);
    if (total < 0) damagedNote(out, "Total is below 0");
    // The level count is not in the file: the maze's, the mirror's, or what the length leaves.
    long levels = -1;
    if (const mazeimage::Maze* maze = mazeBeside(context)) {
        levels = maze->levelCount();
        out += "# " + std::to_string(levels) + " levels, from the KDATA11.KEL beside it\n";
    } else if (total >= 0 && bytes.size() >= 2 + 6 * static_cast<std::size_t>(total) &&
               (bytes.size() - 2 - 6 * static_cast<std::size_t>(total)) % 2 == 0) {
        // The file is a 2-byte total, 2 bytes per level and 6 per item. With a total of 10 and 82
        // bytes, 82 - 2 - 60 leaves 20 bytes, hence 10 levels.
        levels = static_cast<long>((bytes.size() - 2 - 6 * static_cast<std::size_t>(total)) / 2);
        out += "# " + std::to_string(levels) + " levels, from the file's length\n";
    } else {
        damagedNote(out, "the level count is not known and the length does not fit the total");
        return;
    }
    long sum = 0;
    for (long l = 1; l <= levels; ++l) {
        Integer count = in.read<Integer>();
        line(out, indexed("Levels", l) + ".Count", count);
        if (count < 0) damagedNote(out, indexed("Levels", l) + ".Count is below 0");
        sum += count;
    }
    if (sum != total) damagedNote(out, "the level counts add up to " + std::to_string(sum) + ", not the Total");
    // The check has to follow the level counts: only now are the remaining bytes those of the
    // items, 6 each.
    checkCount(out, "Total", total, in.remaining(), 6);
    for (long i = 0; i < total; ++i) {
        // Items are read even under damageOnly, because the test for leftover bytes below depends
        // on the cursor standing after the last item.
        const PlacedItem item = in.read<PlacedItem>();
        if (!context.damageOnly) line(out, indexed("Items", i), item);
    }
    if (in.remaining()) damagedNote(out, std::to_string(in.remaining()) + " bytes after the last item");
}

}  // namespace keldar

namespace keldar {

namespace {

// Level, x, y and length take 2 bytes each and the position 4, together 12.
constexpr std::size_t kNoteIndexEntry = 12;

// The bytes of a file beside the dumped one, or none.
bool besideBytes(const DumpContext& context, const char* name, std::string& bytes) {
    if (context.folder.empty()) return false;
    try {
        bytes = vb::readWholeFile(context.folder + "/" + name);
        return true;
    } catch (const vb::Error&) { return false; }
}

}  // namespace

void dumpAutoMapNoteIndex(const std::string& bytes, const DumpContext& context, std::string& out) {
    FileImage in(bytes);
    const vb::Integer count = in.read<vb::Integer>();
    line(out, "Count", count);
    checkCount(out, "Count", count, in.remaining(), kNoteIndexEntry);
    std::string texts;
    const bool haveTexts = besideBytes(context, "KDATA34.KEL", texts);
    if (!haveTexts) out += "# the note texts are not known (no KDATA34.KEL beside the file)\n";
    for (long k = 0; k < count; ++k) {
        const std::string prefix = indexed("Notes", k);
        const vb::Integer level = in.read<vb::Integer>(), x = in.read<vb::Integer>(), y = in.read<vb::Integer>();
        const vb::Long position = in.read<vb::Long>();
        const vb::Integer length = in.read<vb::Integer>();
        line(out, prefix + ".Level", level);
        line(out, prefix + ".X", x);
        line(out, prefix + ".Y", y);
        line(out, prefix + ".Position", position);
        line(out, prefix + ".Length", length);
        if (!haveTexts) continue;
        // Positions count from 1 and the texts follow the 2-byte count, so 3 is the lowest valid
        // one. Negative values are ruled out before the casts, which would turn them into huge
        // sizes. Position 3 with length 5 needs at least 7 bytes.
        if (position < 3 || length < 0 ||
            static_cast<std::size_t>(position - 1) + static_cast<std::size_t>(length) > texts.size())
            damagedNote(out, prefix + ": its text does not lie in KDATA34.KEL");
        else
            line(out, prefix + ".Text",
                 texts.substr(static_cast<std::size_t>(position - 1), static_cast<std::size_t>(length)));
    }
    if (in.remaining()) damagedNote(out, std::to_string(in.remaining()) + " bytes after the last note");
}

// The text file does not mark where one note ends, since positions and lengths are kept in the
// index. So only the total of text bytes is given, and of the index just its leading count is
// compared.
void dumpAutoMapNoteTexts(const std::string& bytes, const DumpContext& context, std::string& out) {
    FileImage in(bytes);
    const vb::Integer count = in.read<vb::Integer>();
    line(out, "Count", count);
    if (count < 0) damagedNote(out, "Count is below 0");
    out += "# " + std::to_string(in.remaining()) + " bytes of note texts\n";
    std::string index;
    if (besideBytes(context, "KDATA35.KEL", index)) {
        FileImage other(index);
        if (other.read<vb::Integer>() != count) damagedNote(out, "Count differs from the count of KDATA35.KEL");
    }
}

}  // namespace keldar
