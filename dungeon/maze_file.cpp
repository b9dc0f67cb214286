/*
 * Serves the loaded maze level from disk: kelmazLoadLevel opens the files and puts the level's
 * base record and header in glLevelBase and gudtLevelHeader, and the square, area, teleporter and
 * chute lookups compute record numbers from those two. No square is cached, so a lookup of one
 * reads the maze file again. A level must therefore be loaded before any lookup, and while
 * giMazeFile is 0 the lookups report nothing found. Errors are caught here and turned into 0, -1
 * or False, so a caller sees a plain default instead of an error.
 */
#include "dungeon/maze_file.h"

#include "characters/game_state.h"
#include "dungeon/automap_file.h"
#include "dungeon/dungeon_notices.h"
#include "dungeon/mirror_file.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/end.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"

namespace keldar {

Integer giMazeFile = 0;
Integer giMirrorFile = 0;
Integer giRoomFile = 0;
Long glLevelBase = 0;
LevelHeader gudtLevelHeader;
Integer giLoadedLevel = 0;
Integer giMazeLevelCount = 0;

namespace {

constexpr int kRoomRecordLength = 34;

// Opens a file into the given number only once the open succeeded, so a failed open never leaves
// a number that looks open.
void openInto(Integer& number, const char* name, vb::Mode mode, int recLen, vb::Access access = vb::Access::Default) {
    int f = vb::FreeFile();
    vb::Open(kelDataPath(name), mode, f, recLen, access);
    number = static_cast<Integer>(f);
}

Integer readLevelCount() {
    MazeInfo info;
    // The count is stored only after the read succeeded, so a failed read leaves the earlier count
    // in place.
    vb::Get(giMazeFile, 1, info);
    giMazeLevelCount = info.LevelCount;
    return giMazeLevelCount;
}

Long squareCount() { return Long{gudtLevelHeader.Rows} * gudtLevelHeader.Columns; }

// An index outside the level is no square: index 0 (an overflow) would read the level's header
// as one, a larger one the records of the areas.
bool readSquare(Integer n, MazeSquare& sq) {
    if (giMazeFile == 0 || n < 1 || n > squareCount()) return false;
    return kelResumeNext([&] { vb::Get(giMazeFile, MazeRecords::square(glLevelBase, n), sq); });
}

// Zeroes the caller's record first and reads into a local one, so a refused or failed read cannot
// leave old or half-read fields behind. Callers compute the record number before the range test,
// which does no harm because an out-of-range number is never read.
template <class Rec>
bool readLevelRecord(bool inRange, Long record, Rec& out) {
    out = Rec{};
    if (giMazeFile == 0 || !inRange) return false;
    Rec r;
    bool ok = kelResumeNext([&] { vb::Get(giMazeFile, record, r); });
    if (ok) out = r;
    return ok;
}

}  // namespace

bool kelmazLoadLevel(Integer character) {
    bool result = false;
    kelResumeNext([&] {
        Integer level = gudtCharacters(character).DungeonLevel;
        if (level < 0) return;
        if (giMazeFile == 0) {
            openInto(giMazeFile, "KDATA11.KEL", vb::Mode::Random, kMazeRecordLength, vb::Access::Read);
            readLevelCount();
        }
        // This runs on each load that gets this far, and its outcome does not stop the load.
        kelmazOpenMirror();
        // A level past the last would read a square record as its pointer.
        if (level > kelmazLevelCount()) return;
        // Pointer and header go into locals and are published together once both reads are done.
        // An error in either leaves the previous level's base and header as a matching pair. Level
        // 0 uses level 1's pointer in record 2.
        Long base = 0;
        vb::Get(giMazeFile, MazeRecords::levelPointer(level), base);
        LevelHeader header;
        vb::Get(giMazeFile, base, header);
        glLevelBase = base;
        gudtLevelHeader = header;
        if (giRoomFile == 0) openInto(giRoomFile, "KDATA10.KEL", vb::Mode::Random, kRoomRecordLength);
        kelmazGetChars();
        // A failed automap is not reported as False like the other failures: the player gets the
        // error text and the program ends.
        if (kelmazOpenAutoMap()) {
            result = true;
            return;
        }
        vb::MsgBox("Error '" + vb::Err().Description + "' opening AutoMap File!", vb::vbExclamation, "Error!");
        vb::End();
    });
    return result;
}

Integer kelmazLevelCount() {
    if (giMazeFile != 0) kelResumeNext([] { readLevelCount(); });
    return giMazeLevelCount;
}

void kelmazCloseMazeFiles() {
    // The IsOpen test covers a number whose file was already closed. The level base and header
    // keep their values, but the zeroed maze number makes the lookups refuse until the next load.
    for (Integer* f : {&giMazeFile, &giMirrorFile, &giRoomFile, &giAutoMapFile}) {
        if (*f != 0 && vb::IsOpen(*f)) vb::Close(*f);
        *f = 0;
    }
}

Integer kelmazGetSquareIndex(Integer x, Integer y) {
    Integer n = 0;
    // The sum is made in double so that only CInt can overflow, which gives 0, an index readSquare
    // refuses. With 30 rows, (5, 3) gives 2 * 30 + 5 = 65.
    kelTry([&] { n = vb::CInt((static_cast<double>(y) - 1) * gudtLevelHeader.Rows + x); },
           [&](const vb::Error&) { n = 0; });
    return n;
}

Integer kelmazGetCharSquare(Integer character) {
    Integer n = 0;
    kelTry(
        [&] {
            // The roster lookup sits inside the guarded part, so a bad character number also ends
            // as 0.
            const Character& c = gudtCharacters(character);
            n = vb::CInt((static_cast<double>(c.Y) - 1) * gudtLevelHeader.Rows + c.X);
        },
        [&](const vb::Error&) { n = 0; });
    return n;
}

Long kelmazGetSquareFlags(Integer n) {
    MazeSquare sq;
    if (!readSquare(n, sq)) return 0;
    Long mask = 0;
    // A flag word too large for a Long also gives 0, which callers cannot tell from plain floor.
    kelTry([&] { mask = SquareFlags::toMask(sq.Flags); }, [&](const vb::Error&) { mask = 0; });
    return mask;
}

Integer kelmazGetSquareArea(Integer n) {
    bool inCity = false;
    // Level 0 or less is the city, as in every rule of the party; no level below 0 is ever loaded.
    kelResumeNext([&] { inCity = gudtCharacters(giActiveChar).DungeonLevel <= 0; });
    if (inCity) return -1;
    MazeSquare sq;
    // Area 0 is a real area, so a result of 0 does not prove that the read failed.
    if (!readSquare(n, sq)) return 0;
    return sq.Area;
}

// A side between two squares is stored once, as the right side of its western square or the upper
// side of its southern one. Facing north or east therefore reads the character's own square, while
// facing south or west first steps to the neighbour: facing west at (5, 3) reads the right side
// bits of (4, 3).
Long kelmazGetFacingWall(Integer character) {
    Long result = 0;
    kelTry(
        [&] {
            const Character& c = gudtCharacters(character);
            Integer x = c.X, y = c.Y;
            using namespace SquareFlags;
            Bit wall = UpperWall, door = UpperDoor, secret = UpperSDoor;
            switch (c.Facing) {
            case 1:
                if (y == gudtLevelHeader.Rows) {
                    result = 1;
                    return;
                }
                break;
            case 2:
                if (x == gudtLevelHeader.Columns) {
                    result = 1;
                    return;
                }
                wall = RightWall, door = RightDoor, secret = RightSDoor;
                break;
            case 3:
                if (y == 1) {
                    result = 1;
                    return;
                }
                --y;
                break;
            case 4:
                // The edge test must come before the step. With 30 rows, stepping west from (1, 3)
                // would give x = 0 and index 60, which is the valid square (30, 2) at the far side
                // of the level.
                if (x == 1) {
                    result = 1;
                    return;
                }
                --x;
                wall = RightWall, door = RightDoor, secret = RightSDoor;
                break;
            default: return;
            }
            Long mask = kelmazGetSquareFlags(kelmazGetSquareIndex(x, y));
            // Repacks the chosen bits so the answer is the same for each direction: facing north
            // with mask 10 (upper wall 2, upper door 8) gives 1 + 2 = 3.
            result = (has(mask, wall) ? 1 : 0) | (has(mask, door) ? 2 : 0) | (has(mask, secret) ? 4 : 0);
        },
        [&](const vb::Error&) { result = 0; });
    return result;
}

bool kelmazGetArea(Integer area, MazeArea& record) {
    // HighestArea is itself a valid number, unlike the teleporter count, which is one past the
    // last.
    return readLevelRecord(area >= 0 && area <= gudtLevelHeader.HighestArea,
                           MazeRecords::area(glLevelBase, gudtLevelHeader, area), record);
}

bool kelmazGetTeleporter(Integer number, MazeTeleporter& record) {
    return readLevelRecord(number >= 0 && number < gudtLevelHeader.Teleporters,
                           MazeRecords::teleporter(glLevelBase, gudtLevelHeader, number), record);
}

bool kelmazGetChute(Integer number, MazeChute& record) {
    // A level without chutes has HighestChute -1, so no number passes the test.
    return readLevelRecord(number >= 0 && number <= gudtLevelHeader.HighestChute,
                           MazeRecords::chute(glLevelBase, gudtLevelHeader, number), record);
}

void kelmazSetCombatSpeed() {
    bool inDungeon = false;
    kelResumeNext([&] { inDungeon = gudtCharacters(giActiveChar).DungeonLevel > 0; });
    if (inDungeon) kelmazSetCombatInterval(1000);
}

}  // namespace keldar
