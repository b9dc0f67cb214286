#pragma once
// The maze file KDATA11.KEL: its records, the flag word of a square, the loaded level and the
// questions the rest of the game asks about squares.
//
// Random access, 20-byte records:
//   1                     MazeInfo: the level count N and the size every level shares
//   L + 1 (L = 1..N)      Long: record number B of level L's LevelHeader
//   B                     LevelHeader
//   B + n, n = 1..R*C     MazeSquare of square index n = (y - 1) * R + x
//   B + R*C + 1           unused (zeros)
//   B + R*C + 2 + a       MazeArea a, a = 0..H
//   B + R*C + H + 3 + t   MazeTeleporter t, t = 0..T-1
//   B + R*C + H + T + 3   unused (zeros)
//   B + R*C + H + T + 4 + c  MazeChute c, c = 0..K
// X grows eastward and Y northward from 1; facing 1 north, 2 east, 3 south, 4 west.

#include "platform/vb/vb.h"

namespace keldar {

using vb::Currency;
using vb::Integer;
using vb::Long;

constexpr int kMazeRecordLength = 20;

// Record 1 of the maze file.
struct MazeInfo {
    Integer LevelCount = 0;
    Integer Rows = 0;
    Integer Columns = 0;
    friend bool operator==(const MazeInfo&, const MazeInfo&) = default;
};

template <class A>
void fields(A& a, MazeInfo& r) {
    a("LevelCount", r.LevelCount);
    a("Rows", r.Rows);
    a("Columns", r.Columns);
    a.at(6);
}

struct LevelHeader {
    Integer Rows = 0;           // squares south to north: the largest Y
    Integer Columns = 0;        // squares west to east: the largest X
    Integer Reserved = 0;       // written 0, never read
    Integer HighestArea = 0;    // areas 0 to H
    Integer HighestChute = -1;  // chutes 0 to K: the chute count minus 1
    Integer Teleporters = 0;    // teleporter count T
    friend bool operator==(const LevelHeader&, const LevelHeader&) = default;
};

template <class A>
void fields(A& a, LevelHeader& r) {
    a("Rows", r.Rows);
    a("Columns", r.Columns);
    a("Reserved", r.Reserved);
    a("HighestArea", r.HighestArea);
    a("HighestChute", r.HighestChute);
    a("Teleporters", r.Teleporters);
    a.at(12);
}

// The flag word of a square: the mask stored as a currency amount (the 64-bit value is the mask
// times 10000). These are its bit numbers; gsMazeFeatures names them.
namespace SquareFlags {
enum Bit : Integer {
    RightWall = 0,
    UpperWall = 1,
    RightDoor = 2,
    UpperDoor = 3,
    RightSDoor = 4,
    UpperSDoor = 5,
    FaceNorth = 6,
    FaceEast = 7,
    FaceSouth = 8,
    FaceWest = 9,
    Extinguish = 10,
    Pit = 11,
    StairsUp = 12,
    StairsDown = 13,
    Teleporter = 14,
    Water = 15,
    Quicksand = 16,
    Rotator = 17,
    AntiMagic = 18,
    Rock = 19,
    Fog = 20,
    Chute = 21,
    Stud = 22,
    RandomTeleporter = 23,
    AntiTeleport = 24,
    Lava = 25,
};
constexpr int kHighestBit = 25;
constexpr Long bit(Bit b) { return static_cast<Long>(1) << b; }
constexpr bool has(Long mask, Bit b) { return (mask & bit(b)) != 0; }
// The mask of a stored flag word (rounded to a whole number) and the flag word of a mask.
inline Long toMask(const Currency& word) { return vb::CLng(word); }
inline Currency toWord(Long mask) { return Currency(static_cast<long>(mask)); }
}  // namespace SquareFlags

// The kind of a square's or an area's content.
namespace SquareKind {
enum : Integer {
    None = 0,
    Text = 1,
    Text2 = 2,
    SoundOnArrival = 3,
    SoundOnLeaving = 4,
    AmbientSound = 5,
    Item = 6,
    GainHits = 8,
    GainSpellPoints = 9,
    LoseHits = 10,
    LoseSpellPoints = 11,
};
}

struct MazeSquare {
    Integer Area = 0;
    Currency Flags;
    Integer Kind = 0;
    Integer Value = 0;
    friend bool operator==(const MazeSquare&, const MazeSquare&) = default;
};

template <class A>
void fields(A& a, MazeSquare& r) {
    a("Area", r.Area);
    a("Flags", r.Flags);
    a("Kind", r.Kind);
    a("Value", r.Value);
    a.at(14);
}

// A room. The chance codes: 1 = 65 %, 2 = 35 %, 3 = never, any other value = always.
// Its first eight bytes are laid out as the monster generator reads them: one Long mask of the
// monster types living here (none set: no random monsters) and a special class with its chance;
// the dungeon's own rules read only the fields from the lair on.
struct MazeArea {
    Long TypeMask = 0;         // bit t: monsters of type t live here
    Integer SpecialClass = 0;  // monsters of this class live here (0 or less: none)
    Integer SpecialChance = 0;
    Integer Lair = 0;  // identity code of the monster whose lair this is (0 or less: none)
    Integer LairChance = 0;
    Integer Kind = 0;  // 1 or 2: area text Value of KDATA32; 5: ambient sound Value
    Integer Value = 0;
    Integer MonsterLevel = 0;  // 1 or less: the dungeon level
    Integer RegenMinutes = 0;  // 0 or less: 40 minutes
    friend bool operator==(const MazeArea&, const MazeArea&) = default;
};

template <class A>
void fields(A& a, MazeArea& r) {
    a("TypeMask", r.TypeMask);
    a("SpecialClass", r.SpecialClass);
    a("SpecialChance", r.SpecialChance);
    a("Lair", r.Lair);
    a("LairChance", r.LairChance);
    a("Kind", r.Kind);
    a("Value", r.Value);
    a("MonsterLevel", r.MonsterLevel);
    a("RegenMinutes", r.RegenMinutes);
    a.at(20);
}

// To X or to Y 0: every member lands on a random square. A to level below 1, or the present
// level, keeps the level.
struct MazeTeleporter {
    Integer FromX = 0;
    Integer FromY = 0;
    Integer ToX = 0;
    Integer ToY = 0;
    Integer ToLevel = 0;
    friend bool operator==(const MazeTeleporter&, const MazeTeleporter&) = default;
};

template <class A>
void fields(A& a, MazeTeleporter& r) {
    a("FromX", r.FromX);
    a("FromY", r.FromY);
    a("ToX", r.ToX);
    a("ToY", r.ToY);
    a("ToLevel", r.ToLevel);
    a.at(10);
}

struct MazeChute {
    Integer X = 0;
    Integer Y = 0;
    Integer Drop = 0;  // levels dropped; 0 or less leads nowhere
    friend bool operator==(const MazeChute&, const MazeChute&) = default;
};

template <class A>
void fields(A& a, MazeChute& r) {
    a("X", r.X);
    a("Y", r.Y);
    a("Drop", r.Drop);
    a.at(6);
}

// Record numbers inside a level block whose header is record `base`.
namespace MazeRecords {
constexpr Long levelPointer(Integer level) { return level >= 1 ? level + 1 : 2; }
constexpr Long square(Long base, Integer n) { return base + n; }
constexpr Long area(Long base, const LevelHeader& h, Integer a) { return base + Long{h.Rows} * h.Columns + 2 + a; }
constexpr Long teleporter(Long base, const LevelHeader& h, Integer t) {
    return base + Long{h.Rows} * h.Columns + h.HighestArea + 3 + t;
}
constexpr Long chute(Long base, const LevelHeader& h, Integer c) {
    return base + Long{h.Rows} * h.Columns + h.HighestArea + h.Teleporters + 4 + c;
}
// Records a level block spans, header included.
constexpr Long blockLength(const LevelHeader& h) {
    return Long{h.Rows} * h.Columns + h.HighestArea + h.Teleporters + h.HighestChute + 5;
}
}  // namespace MazeRecords

// File numbers of the maze-side files, 0 while closed; they stay open once a level was loaded.
extern Integer giMazeFile;
extern Integer giMirrorFile;
extern Integer giRoomFile;  // the monster room file KDATA10.KEL, opened here for the room store
// The record number of the loaded level's header, and the header.
extern Long glLevelBase;
extern LevelHeader gudtLevelHeader;
// The dungeon level at the last arrival check (kept by the arrival and the callers that move the
// party between levels).
extern Integer giLoadedLevel;
// The level count read last from the maze file (what kelmazLevelCount gives while it is closed).
extern Integer giMazeLevelCount;

// Loads the level of gudtCharacters(character): opens the maze, mirror, room and automap files
// the first time, reads the level's pointer and header. False for a level below 0 or above the
// maze's level count, or when a file cannot be read; the city (level 0) loads level 1's header.
bool kelmazLoadLevel(Integer character);
// The number of levels in the maze (record 1 of the open maze file; the last count read while it
// is closed).
Integer kelmazLevelCount();
// Closes the four maze-side files and clears their numbers, so the next load reopens them.
void kelmazCloseMazeFiles();

// (y - 1) * rows + x on the loaded level; 0 on overflow.
Integer kelmazGetSquareIndex(Integer x, Integer y);
// The square index of gudtCharacters(character)'s position; 0 on overflow or a bad index.
Integer kelmazGetCharSquare(Integer character);
// The mask of square n of the loaded level; 0 for an index outside the level or a read failure.
Long kelmazGetSquareFlags(Integer n);
// The area of square n; -1 while the acting character is in the city; 0 for an index outside
// the level or a read failure.
Integer kelmazGetSquareArea(Integer n);
// What bounds the side the character faces: bit 0 wall (the edge of the level is a wall), bit 1
// door, bit 2 secret door. 0 for a facing outside 1 to 4.
Long kelmazGetFacingWall(Integer character);

// The records of the loaded level; False (and a zeroed record) for a number outside the level's
// count, so no other record is ever read as one.
bool kelmazGetArea(Integer area, MazeArea& record);
bool kelmazGetTeleporter(Integer number, MazeTeleporter& record);
bool kelmazGetChute(Integer number, MazeChute& record);

// In the dungeon, sets the dungeon window's combat timer to 1000 ms.
void kelmazSetCombatSpeed();

}  // namespace keldar
