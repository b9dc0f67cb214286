/*
 * Turns the bytes of the room file into text and notes damage on the way. The level count and the
 * group counters are read first; they, or the maze beside the file, settle how many rooms each
 * level has. One running record number then walks through the rooms, so a wrong room count for one
 * level would shift everything read after it.
 */
#include "monsters/room_file_dump.h"

#include <vector>

#include "dungeon/maze_side_dump.h"
#include "monsters/room_groups.h"
#include "platform/vb/archive_text.h"
#include "startup/file_image.h"

namespace keldar {

namespace {

constexpr int kRoomRecordLength = 34;

std::string indexed(const std::string& table, long i) { return table + "(" + std::to_string(i) + ")"; }

}  // namespace

void dumpRoomFile(const std::string& bytes, const DumpContext& context, std::string& out) {
    RecordImage file(kRoomRecordLength, bytes);
    const long records = file.records();
    vb::Integer levels = file.value<vb::Integer>(1);
    out += vb::dumpText(levels, "LevelCount");
    // Record 1 holds the count itself and is left out of the space for levels. The comparison
    // keeps the unsigned subtraction from wrapping on a short file.
    checkCount(out, "LevelCount", levels, bytes.size() > kRoomRecordLength ? bytes.size() - kRoomRecordLength : 0,
               kRoomRecordLength);
    if (levels < 0 || levels + 1L > records) return;
    std::vector<long> rooms;
    for (long l = 1; l <= levels; ++l) {
        vb::Integer counter = file.value<vb::Integer>(l + 1);
        out += vb::dumpText(counter, indexed("Levels", l) + ".GroupCounter");
        if (counter < 0) damagedNote(out, indexed("Levels", l) + ".GroupCounter is below 0");
        // A negative counter stands as no rooms, which keeps the list at one entry per level.
        rooms.push_back(counter < 0 ? 0 : counter);
    }
    const mazeimage::Maze* maze = mazeBeside(context);
    // A maze with another number of levels is not used, since its room counts could not be matched
    // to these levels.
    if (maze && maze->levelCount() == levels) {
        for (long l = 1; l <= levels; ++l)
            rooms[static_cast<std::size_t>(l - 1)] = maze->level(static_cast<int>(l)).header.HighestArea;
        out += "# rooms per level from the KDATA11.KEL beside it\n";
    } else {
        out += "# rooms per level from the group counters\n";
    }
    out += "# groups and headers not listed are empty\n";
    MonsterGroup emptyGroup;
    // Emptied groups are stored with BountySerial -1, while a new MonsterGroup has 0; without this
    // line they would all be listed.
    emptyGroup.BountySerial = -1;
    const RoomHeader emptyHeader;
    // With 3 levels the rooms start at record 5, after the count and three counters.
    long record = levels + 2L;
    for (long l = 1; l <= levels; ++l) {
        for (long r = 1; r <= rooms[static_cast<std::size_t>(l - 1)]; ++r) {
            const std::string room = indexed("Levels", l) + "." + indexed("Rooms", r);
            // All five records of the room must exist before the first is read.
            if (record + 4 > records) {
                damagedNote(out, "the file ends before " + room);
                return;
            }
            for (long s = 0; s < 4; ++s) {
                // The record number advances even when nothing is printed, to stay in step with
                // the file.
                const MonsterGroup g = file.value<MonsterGroup>(record++);
                if (!context.damageOnly && !(g == emptyGroup))
                    out += vb::dumpText(g, room + "." + indexed("Groups", s));
            }
            const RoomHeader h = file.value<RoomHeader>(record++);
            if (!context.damageOnly && !(h == emptyHeader)) out += vb::dumpText(h, room + ".Header");
        }
    }
    if (record <= records) out += "# " + std::to_string(records - record + 1) + " records after the last room\n";
    if (bytes.size() % kRoomRecordLength)
        damagedNote(out,
                    "the last record is cut short (" + std::to_string(bytes.size() % kRoomRecordLength) + " bytes)");
}

}  // namespace keldar
