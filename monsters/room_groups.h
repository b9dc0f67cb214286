#pragma once
// The monster groups and header of a room, as the room file stores them, and the room the party
// stands in.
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
    vb::Byte IdLevel = 0;          // 0 named, 1 by type, 2 by class
    vb::Byte Sighted = 0;          // 1 once the library has counted the group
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

extern vb::FixedArray<MonsterGroup, 0, 3> gudtRoomGroups;
extern RoomHeader gudtRoomHeader;

}  // namespace keldar
