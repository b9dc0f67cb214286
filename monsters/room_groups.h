#pragma once
// The monster groups and header of a room, as the room file stores them, and the room the party
// stands in.
#include <optional>

#include "platform/vb/types.h"

namespace keldar {

struct MonsterGroup {
    vb::Integer Attack = 0;
    vb::Integer Defence = 0;
    vb::Integer Hits = 0;
    vb::Integer MaxHits = 0;
    vb::Integer Alignment = 0;
    vb::Integer Hostile = 0;       // slot 0 only: 1 hostile
    vb::Integer MonsterIndex = 0;  // -1: no monster
    vb::Integer Count = 0;
    vb::Single CreatedAt = 0;
    vb::Byte IdLevel = 0;  // 0 named, 1 by type, 2 by class
    vb::Byte Sighted = 0;  // 1 once the library has counted the group
    vb::Integer Joiners = 0;
    vb::Integer ShownIndex = 0;
    vb::Integer BountySerial = 0;  // -1 none
    vb::Integer Reserved28 = 0;
    vb::Integer NoTalk = 0;
    vb::Integer TalkMark = 0;
    friend bool operator==(const MonsterGroup&, const MonsterGroup&) = default;
};

template <class A>
void fields(A& a, MonsterGroup& g) {
    a("Attack", g.Attack);
    a("Defence", g.Defence);
    a("Hits", g.Hits);
    a("MaxHits", g.MaxHits);
    a("Alignment", g.Alignment);
    a("Hostile", g.Hostile);
    a("MonsterIndex", g.MonsterIndex);
    a("Count", g.Count);
    a("CreatedAt", g.CreatedAt);
    a("IdLevel", g.IdLevel);
    a("Sighted", g.Sighted);
    a("Joiners", g.Joiners);
    a("ShownIndex", g.ShownIndex);
    a("BountySerial", g.BountySerial);
    a.at(28);
    a("Reserved28", g.Reserved28);
    a("NoTalk", g.NoTalk);
    a("TalkMark", g.TalkMark);
    a.at(34);
}

struct RoomHeader {
    vb::Integer ChestKind = 0;  // 0 none, 1 a box, 2 a chest
    vb::Integer ChestMonster = 0;
    vb::Currency Gold;
    vb::Integer TrapKind = 0;
    vb::Integer Sealed = 0;
    friend bool operator==(const RoomHeader&, const RoomHeader&) = default;
};

template <class A>
void fields(A& a, RoomHeader& h) {
    a("ChestKind", h.ChestKind);
    a("ChestMonster", h.ChestMonster);
    a("Gold", h.Gold);
    a("TrapKind", h.TrapKind);
    a("Sealed", h.Sealed);
    a.at(16);
}

using RoomGroups = vb::FixedArray<MonsterGroup, 0, 3>;

extern RoomGroups gudtRoomGroups;
extern RoomHeader gudtRoomHeader;
// The room whose groups gudtRoomGroups holds; set only by monLoadRoomGroups.
extern vb::Integer giLoadedRoom;

// The room file KDATA10.KEL (34-byte records, giRoomFile): record 1 the level count L, record
// 1 + l level l's counter, then five records per room (groups 0-3, the header), every level
// addressed with the highest room number R of the level in memory.
vb::Long monRoomRecord(vb::Integer level, vb::Integer room, vb::Integer slot);

// Reads the room's groups and header into the caller's; the level defaults to the leader's.
// Room 0 (a corridor) gives empty groups with slot 0's MonsterIndex -1. False when a group read
// is invalid or the file fails; the caller's groups and header are then cleared, so nothing of
// the room read before is mistaken for this room's.
bool monLoadRoomGroups(vb::Integer room, RoomGroups& groups, RoomHeader& header,
                       std::optional<vb::Integer> level = std::nullopt);
// Writes the room's groups and header; room 0 or below writes nothing. False on a file error.
bool monSaveRoomGroups(vb::Integer room, RoomGroups& groups, RoomHeader& header,
                       std::optional<vb::Integer> level = std::nullopt);
// Empties the room's groups (BountySerial -1) and header and saves them at the leader's level.
void monClearRoomGroups(vb::Integer room, RoomGroups& groups, RoomHeader& header);
// The counter of rooms with monsters on the acting character's level, capped at R.
vb::Integer monGetLevelCounter();
// Stores the counter of the leader's level as it is given.
void monPutLevelCounter(vb::Integer value);
bool monValidGroup(const MonsterGroup& group);

// The count of live monsters in the party's room, or no value while the leader is in the city.
// Converts to 0 when empty, so callers compare it with 0 either way.
struct MonsterCount {
    std::optional<vb::Integer> value;
    bool IsEmpty() const { return !value.has_value(); }
    operator vb::Integer() const { return value.value_or(0); }
};
MonsterCount monCountMonsters();

// slot >= 0: slot when that group lives, else -1 (and slot becomes -1). slot < 0: the first live
// group, or -1.
vb::Integer monFirstLiveGroup(vb::Integer& slot);

}  // namespace keldar
