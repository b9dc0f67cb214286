#include "startup/maze_store_creators.h"

#include <vector>

#include "city/store_files.h"
#include "dungeon/automap_file.h"
#include "dungeon/maze_file.h"
#include "monsters/monster_lookups.h"
#include "monsters/room_groups.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/end.h"
#include "platform/vb/vb.h"
#include "startup/data_files.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/loading_label.h"

namespace keldar {

namespace {

// Opens a file into a number only once the open succeeded, so a failed open leaves 0.
template <class Number>
void openInto(Number& number, const std::string& path, vb::Mode mode, int recLen, vb::Access access = vb::Access::Default) {
    int f = vb::FreeFile();
    vb::Open(path, mode, f, recLen, access);
    number = static_cast<Number>(f);
}

void closeNumber(Integer& number) {
    if (number != 0 && vb::IsOpen(number)) vb::Close(number);
    number = 0;
}

void closeLocal(int& f) {
    if (f != 0 && vb::IsOpen(f)) vb::Close(f);
    f = 0;
}

// The maze is only ever read here: a missing maze fails the open.
void openMaze() {
    if (giMazeFile == 0) openInto(giMazeFile, kelDataPath("KDATA11.KEL"), vb::Mode::Random, kMazeRecordLength, vb::Access::Read);
}

Integer mazeLevelCount() {
    MazeInfo info;
    vb::Get(giMazeFile, 1, info);
    if (info.LevelCount < 0) vb::raise(vb::errBadRecordNumber);
    return info.LevelCount;
}

// Reads level L's pointer and header into glLevelBase and gudtLevelHeader.
void readLevel(Integer level) {
    Long base = 0;
    vb::Get(giMazeFile, MazeRecords::levelPointer(level), base);
    LevelHeader header;
    vb::Get(giMazeFile, base, header);
    if (header.Rows < 0 || header.Columns < 0 || header.HighestArea < 0) vb::raise(vb::errBadRecordNumber);
    glLevelBase = base;
    gudtLevelHeader = header;
}

Long squaresOf(const LevelHeader& h) { return Long{h.Rows} * h.Columns; }

void killIfPresent(const std::string& path) {
    if (FileExists(path)) vb::Kill(path);
}

// Entry i of the store: the items the General Store carries from a new world on.
StoreEntry newStoreEntry(Integer i, const ItemRecord& item) {
    StoreEntry e;
    if (item.Code >= 356 && item.Code <= 361) {
        e.TableIndex = i;
        e.Code = item.Code;
        if (item.Code == 358) e.Counts(1) = 1;
        else if (item.Code == 359) e.Counts(3) = 1;
        else e.Counts(2) = 1;
        return e;
    }
    if (item.Level <= 1 && item.BasePrice <= 200000 && item.BasePrice != 0 && item.Cursed == 0) {
        e.TableIndex = i;
        e.Code = item.Code;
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
            openMaze();
            openInto(giAutoMapFile, kelDataPath("KDATA8.KEL"), vb::Mode::Random, 10);
            vb::Put(giAutoMapFile, 1, std::string(kelVersionStamp));
            vb::Put(giAutoMapFile, kAutoMapDeepestKnownRecord, Long{1});
            vb::Put(giAutoMapFile, kAutoMapDeepestEnteredRecord, Long{1});
            const Integer levels = mazeLevelCount();
            Long record = 4;
            for (Integer level = 1; level <= levels; ++level) {
                readLevel(level);
                // One record more than the level has squares, as every automap file was made.
                for (Long n = 0; n <= squaresOf(gudtLevelHeader); ++n) vb::Put(giAutoMapFile, record++, Long{0});
            }
            closeNumber(giAutoMapFile);
            closeNumber(giMazeFile);
        },
        [](const vb::Error& e) {
            closeNumber(giAutoMapFile);
            closeNumber(giMazeFile);
            vb::MsgBox("Error '" + e.Description + "' occurred creating AutoMap File!", vb::vbExclamation, "Error!");
            vb::End();
        });
}

void kelCreateMazeRefFile() {
    int f = 0;
    kelTry(
        [&] {
            kelSetLoadingCaption("Creating Maze Reference File...");
            const std::string path = kelDataPath("KDATA10.KEL");
            killIfPresent(path);
            openInto(f, path, vb::Mode::Random, 34);
            openMaze();
            const Integer levels = mazeLevelCount();
            vb::Put(f, 1, levels);
            std::vector<Integer> rooms;
            for (Integer level = 1; level <= levels; ++level) {
                readLevel(level);
                rooms.push_back(gudtLevelHeader.HighestArea);
                vb::Put(f, level + 1L, gudtLevelHeader.HighestArea);
            }
            closeNumber(giMazeFile);
            MonsterGroup group;
            group.BountySerial = -1;
            const RoomHeader header;
            Long record = levels + 2L;
            for (Integer count : rooms) {
                for (Integer r = 1; r <= count; ++r) {
                    for (int s = 0; s < 4; ++s) vb::Put(f, record++, group);
                    vb::Put(f, record++, header);
                }
            }
            closeLocal(f);
        },
        [&](const vb::Error& e) {
            closeLocal(f);
            closeNumber(giMazeFile);
            vb::MsgBox("Error '" + e.Description + "' Creating Maze Files.  Is Keldar II Correctly Installed?\rAborting.",
                       vb::vbExclamation, "Error!");
            vb::End();
        });
}

void kelCreateMazeMirrorFile() {
    int f = 0;
    kelTry(
        [&] {
            kelSetLoadingCaption("Creating Maze Mirror File...");
            const std::string path = kelDataPath("KDATA36.KEL");
            killIfPresent(path);
            openMaze();
            openInto(f, path, vb::Mode::Binary, 0);
            const Integer levels = mazeLevelCount();
            vb::Put(f, 1, levels);
            for (Integer level = 1; level <= levels; ++level) vb::Put(f, 4L * level - 1, Long{0});
            for (Integer level = 1; level <= levels; ++level) {
                readLevel(level);
                const Long p = static_cast<Long>(vb::LOF(f) + 1);
                vb::Put(f, 4L * level - 1, p);
                MazeSquare square;
                for (Long i = 0; i < squaresOf(gudtLevelHeader); ++i) {
                    vb::Get(giMazeFile, MazeRecords::square(glLevelBase, static_cast<Integer>(i + 1)), square);
                    vb::Put(f, p + 14 * i, square);
                }
            }
            closeLocal(f);
            closeNumber(giMazeFile);
        },
        [&](const vb::Error& e) {
            closeLocal(f);
            closeNumber(giMazeFile);
            vb::MsgBox("Error'" + e.Description + "' occurred in MAINMOD:kelCreateMazeMirrorFile!", vb::vbExclamation,
                       "Error!");
        });
}

void kelCreateMazeItemIndexFile() {
    int f = 0;
    kelTry(
        [&] {
            kelSetLoadingCaption("Creating Maze Item Index File...");
            const std::string path = kelDataPath("KDATA37.KEL");
            killIfPresent(path);
            openMaze();
            const Integer levels = mazeLevelCount();
            closeNumber(giMazeFile);
            openInto(f, path, vb::Mode::Binary, 0);
            vb::Put(f, 1, Integer{0});
            for (Integer level = 1; level <= levels; ++level) vb::Put(f, 2L * level + 1, Integer{0});
            closeLocal(f);
        },
        [&](const vb::Error& e) {
            closeLocal(f);
            closeNumber(giMazeFile);
            vb::MsgBox("Error '" + e.Description + "' occurred in MAINMOD:kelCreateMazeItemIndexFile!", vb::vbOKOnly);
        });
}

void kelCreateStoreFile() {
    int f = 0;
    kelTry(
        [&] {
            kelSetLoadingCaption("Creating Store File...");
            openInto(f, kelDataPath("KDATA6.KEL"), vb::Mode::Random, kStoreRecordLength);
            gudtStoreStock.ReDim(0, giNumItems - 1L);
            vb::Put(f, 1, std::string(kelVersionStamp));
            vb::Put(f, 2, giItemFileStamp);
            vb::Put(f, 3, giNumItems);
            for (Integer i = 0; i < giNumItems; ++i) {
                gudtStoreStock(i) = newStoreEntry(i, gudtItems(i));
                vb::Put(f, i + 4L, gudtStoreStock(i));
            }
            closeLocal(f);
        },
        [&](const vb::Error&) { closeLocal(f); });
}

void kelCreateCStoreFile() {
    int f = 0;
    kelTry(
        [&] {
            kelSetLoadingCaption("Creating Companion Store File...");
            openInto(f, kelDataPath("KDATA15.KEL"), vb::Mode::Random, kStoreRecordLength);
            gudtCStoreStock.ReDim(0, giNumMonsters - 1L);
            vb::Put(f, 1, std::string(kelVersionStamp));
            vb::Put(f, 2, giMonsterFileStamp);
            vb::Put(f, 3, giNumMonsters);
            auto first = [](Integer type) { return giMonsterTypeIndex(type, 0); };
            // The first creature of types 0, 7, 8 and 14 with the one after it, and the first of
            // types 1 and 9.
            const Integer stocked[] = {first(0), Integer(first(0) + 1),  first(7), Integer(first(7) + 1),
                                       first(8), Integer(first(8) + 1),  first(14), Integer(first(14) + 1),
                                       first(1), first(9)};
            for (Integer i = 0; i < giNumMonsters; ++i) {
                StoreEntry e;
                for (Integer s : stocked) {
                    if (s != i) continue;
                    e.TableIndex = i;
                    e.Code = gudtMonsters(i).Code;
                    e.Counts(gudtMonsters(i).Alignment) = 2;
                    break;
                }
                gudtCStoreStock(i) = e;
                vb::Put(f, i + 4L, e);
            }
            closeLocal(f);
        },
        [&](const vb::Error&) { closeLocal(f); });
}

}  // namespace keldar
