/*
 * Assembles the content of each new state file in memory and hands it over in a single write. The
 * maze-side creators take the maze image from readMaze and its level count from mazeLevelCount;
 * those that need the levels' sizes or squares call readLevel for each in turn, which leaves the
 * last one in glLevelBase and gudtLevelHeader. The store creators work from the item and monster
 * tables instead, so these must be loaded first; they fill the shared stock arrays and save them.
 * Each creator handles its own errors, and its handler decides whether the program ends.
 */
#include "startup/maze_store_creators.h"

#include <algorithm>
#include <vector>

#include "city/store_files.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/end.h"
#include "platform/vb/vb.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/file_image.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/messages.h"

namespace keldar {

namespace {

// Takes the number by reference so that the global remembering the file is cleared too. Zero or an
// already closed number is accepted, so a handler can call this whatever state the failure left.
void closeNumber(Integer& number) {
    if (number != 0 && vb::IsOpen(number)) vb::Close(number);
    number = 0;
}

// The maze is only ever read here, whole and once per creator: a missing maze fails the read. An
// open maze file is closed, as loading ends with the maze closed.
RecordImage readMaze() {
    closeNumber(giMazeFile);
    return RecordImage(kMazeRecordLength, vb::readWholeFile(kelDataPath("KDATA11.KEL")));
}

Integer mazeLevelCount(const RecordImage& maze) {
    MazeInfo info;
    maze.get(1, info);
    // Zero is allowed and simply gives a file without level data. A negative count would become a
    // huge size in the casts to std::size_t further down.
    if (info.LevelCount < 0) vb::raise(vb::errBadRecordNumber);
    return info.LevelCount;
}

// Reads level L's pointer and header into glLevelBase and gudtLevelHeader.
void readLevel(const RecordImage& maze, Integer level) {
    Long base = 0;
    maze.get(MazeRecords::levelPointer(level), base);
    LevelHeader header;
    maze.get(base, header);
    // Checked before the globals are assigned, so a bad header leaves the previous level's base
    // and header in place together.
    if (header.Rows < 0 || header.Columns < 0 || header.HighestArea < 0) vb::raise(vb::errBadRecordNumber);
    glLevelBase = base;
    gudtLevelHeader = header;
}

// The product is a Long because 200 rows by 200 columns give 40000, more than an Integer holds.
Long squaresOf(const LevelHeader& h) { return Long{h.Rows} * h.Columns; }

// Entry i of the store: the items the General Store carries from a new world on.
StoreEntry newStoreEntry(Integer i, const ItemRecord& item) {
    StoreEntry e;
    // These codes are stocked whatever their level, price or curse: 358 counts under alignment 1,
    // 359 under 3, and 356, 357, 360 and 361 under 2.
    if (item.Code >= 356 && item.Code <= 361) {
        e.TableIndex = i;
        e.Code = item.Code;
        if (item.Code == 358) e.Counts(1) = 1;
        else if (item.Code == 359) e.Counts(3) = 1;
        else e.Counts(2) = 1;
        return e;
    }
    // An item that fails this test still gets an entry, left as constructed, so entry i of the
    // stock belongs to item i.
    if (item.Level <= 1 && item.BasePrice <= 200000 && item.BasePrice != 0 && item.Cursed == 0) {
        e.TableIndex = i;
        e.Code = item.Code;
        // Bits 1 to 3 of the mask select Counts(1) to Counts(3): a mask of 10, binary 1010, puts
        // one piece in Counts(1) and one in Counts(3). A mask of 0 or 1 uses Counts(0) instead,
        // with 99 pieces for a level 0 item and 5 otherwise.
        if (item.AlignmentMask > 1) {
            for (Integer a = 1; a <= 3; ++a)
                if (item.AlignmentMask & (Long{1} << a)) e.Counts(a) = 1;
        } else {
            e.Counts(0) = item.Level == 0 ? 99 : 5;
        }
    }
    return e;
}

}  // namespace

void kelCreateAutoMapFile() {
    kelTry(
        [] {
            kelSetLoadingCaption("Creating AutoMap File...");
            const RecordImage maze = readMaze();
            RecordImage file(10);
            file.put(1, std::string(kelVersionStamp));
            file.put(kAutoMapDeepestKnownRecord, Long{1});
            file.put(kAutoMapDeepestEnteredRecord, Long{1});
            const Integer levels = mazeLevelCount(maze);
            // The stamp and the two marks come first. Two levels of 2 x 3 and 4 x 5 squares then
            // give 3 + 7 + 21 = 31 records.
            Long records = 3;
            for (Integer level = 1; level <= levels; ++level) {
                readLevel(maze, level);
                // One record more than the level has squares, as every automap file was made;
                // each holds the Long 0.
                records += squaresOf(gudtLevelHeader) + 1;
            }
            // Only the last record is put; the file gets its full length from it, and the records
            // between are expected to be zero. Without levels the total stays 3 and the put is
            // skipped, which leaves the leading records alone.
            if (records > 3) file.put(records, Long{0});
            vb::writeFileAtomically(kelDataPath("KDATA8.KEL"), file.bytes());
            // Clears the number of an automap file that was open before, so that the next use has
            // to open the new one.
            closeNumber(giAutoMapFile);
        },
        [](const vb::Error& e) {
            closeNumber(giAutoMapFile);
            closeNumber(giMazeFile);
            vb::MsgBox("Error '" + e.Description + "' occurred creating AutoMap File!", vb::vbExclamation, "Error!");
            vb::End();
        });
}

void kelCreateMazeRefFile() {
    kelTry(
        [] {
            kelSetLoadingCaption("Creating Maze Reference File...");
            const RecordImage maze = readMaze();
            const Integer levels = mazeLevelCount(maze);
            RecordImage file(34);
            file.put(1, levels);
            // The room counts are gathered in a first pass because every level's count must stand
            // before the first monster group.
            std::vector<Integer> rooms;
            for (Integer level = 1; level <= levels; ++level) {
                readLevel(maze, level);
                rooms.push_back(gudtLevelHeader.HighestArea);
                file.put(level + 1L, gudtLevelHeader.HighestArea);
            }
            MonsterGroup group;
            // An empty group is not all default values: each one written carries -1 here.
            group.BountySerial = -1;
            const RoomHeader header;
            // Record 1 holds the level count and records 2 to levels + 1 the room counts. With 3
            // levels the groups start at record 5, and as a room takes five records, the second
            // room starts at record 10.
            Long record = levels + 2L;
            for (Integer count : rooms) {
                for (Integer r = 1; r <= count; ++r) {
                    for (int s = 0; s < 4; ++s) file.put(record++, group);
                    file.put(record++, header);
                }
            }
            vb::writeFileAtomically(kelDataPath("KDATA10.KEL"), file.bytes());
        },
        [](const vb::Error& e) {
            closeNumber(giMazeFile);
            vb::MsgBox(
                "Error '" + e.Description + "' Creating Maze Files.  Is Keldar II Correctly Installed?\rAborting.",
                vb::vbExclamation, "Error!");
            vb::End();
        });
}

void kelCreateMazeMirrorFile() {
    kelTry(
        [] {
            kelSetLoadingCaption("Creating Maze Mirror File...");
            const std::string path = kelDataPath("KDATA36.KEL");
            const RecordImage maze = readMaze();
            const Integer levels = mazeLevelCount(maze);
            // The level count, a position per level, then each level's squares in order; the
            // positions are known once the level before is copied.
            vb::Packer file;
            file.put(levels);
            // Reserves the position table as zeros so that squares can be appended behind it; each
            // position is then written over its reserved place.
            file.out.resize(2 + 4 * static_cast<std::size_t>(levels), 0);
            for (Integer level = 1; level <= levels; ++level) {
                readLevel(maze, level);
                vb::Packer position;
                // Positions count from 1, hence the + 1. With 2 levels the count and table take 10
                // bytes, so level 1 starts at position 11, and that number goes to offset 2 of the
                // buffer.
                position.put(static_cast<Long>(file.out.size() + 1));
                std::copy(position.out.begin(), position.out.end(), file.out.begin() + 4 * (level - 1) + 2);
                MazeSquare square;
                for (Long i = 0; i < squaresOf(gudtLevelHeader); ++i) {
                    maze.get(MazeRecords::square(glLevelBase, static_cast<Integer>(i + 1)), square);
                    file("", square);
                }
            }
            vb::writeFileAtomically(path, std::string(file.out.begin(), file.out.end()));
        },
        [](const vb::Error& e) {
            // Unlike the two creators above, this one returns after its message, so start-up goes
            // on.
            closeNumber(giMazeFile);
            vb::MsgBox("Error'" + e.Description + "' occurred in MAINMOD:kelCreateMazeMirrorFile!", vb::vbExclamation,
                       "Error!");
        });
}

void kelCreateMazeItemIndexFile() {
    kelTry(
        [] {
            kelSetLoadingCaption("Creating Maze Item Index File...");
            const std::string path = kelDataPath("KDATA37.KEL");
            // Only the level count matters here, so no level is read and the current level's
            // globals stay as they were. Three levels give a file of 8 bytes.
            const Integer levels = mazeLevelCount(readMaze());
            // The total, then each level's count: all 0.
            vb::writeFileAtomically(path, std::string(2 + 2 * static_cast<std::size_t>(levels), '\0'));
        },
        [](const vb::Error& e) {
            closeNumber(giMazeFile);
            vb::MsgBox("Error '" + e.Description + "' occurred in MAINMOD:kelCreateMazeItemIndexFile!", vb::vbOKOnly);
        });
}

void kelCreateStoreFile() {
    kelTry(
        [] {
            kelSetLoadingCaption("Creating Store File...");
            // Sized to match the item table, with the same index for an item and its stock. If an
            // error follows, the handler drops it and the array keeps what was filled so far.
            gudtStoreStock.ReDim(0, giNumItems - 1L);
            for (Integer i = 0; i < giNumItems; ++i) gudtStoreStock(i) = newStoreEntry(i, gudtItems(i));
            kelSaveStoreFile("KDATA6.KEL");
        },
        [](const vb::Error&) {});
}

void kelCreateCStoreFile() {
    kelTry(
        [] {
            kelSetLoadingCaption("Creating Companion Store File...");
            gudtCStoreStock.ReDim(0, giNumMonsters - 1L);
            auto first = [](Integer type) { return giMonsterTypeIndex(type, 0); };
            // The first creature of types 0, 7, 8 and 14 with the one after it, and the first of
            // types 1 and 9.
            const Integer stocked[] = {first(0),  Integer(first(0) + 1),
                                       first(7),  Integer(first(7) + 1),
                                       first(8),  Integer(first(8) + 1),
                                       first(14), Integer(first(14) + 1),
                                       first(1),  first(9)};
            for (Integer i = 0; i < giNumMonsters; ++i) {
                StoreEntry e;
                // Creatures not in the list keep an empty entry, so stock and monster table share
                // their index. The break makes a creature listed twice, such as when one type's
                // second creature is another type's first, count once.
                for (Integer s : stocked) {
                    if (s != i) continue;
                    e.TableIndex = i;
                    e.Code = gudtMonsters(i).Code;
                    // The creature's own alignment picks the count that receives the two pieces.
                    e.Counts(gudtMonsters(i).Alignment) = 2;
                    break;
                }
                gudtCStoreStock(i) = e;
            }
            kelSaveStoreFile("KDATA15.KEL");
        },
        [](const vb::Error&) {});
}

}  // namespace keldar
