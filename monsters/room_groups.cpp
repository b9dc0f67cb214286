/*
 * Moves rooms between the room file and memory and answers questions about the room held there.
 * Loading and saving share the same record arithmetic, which depends on the level header in
 * memory, so that header must be the one the file was laid out with. Each loaded group is checked
 * before it is accepted. The counting functions look only at gudtRoomGroups and so describe
 * whatever was last put there.
 */
#include "monsters/room_groups.h"

#include "characters/game_state.h"
#include "dungeon/maze_file.h"
#include "monsters/monster_state.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/game_tables.h"
#include "startup/globals.h"

namespace keldar {

RoomGroups gudtRoomGroups;
RoomHeader gudtRoomHeader;
vb::Integer giLoadedRoom = 0;

namespace {

constexpr int kRoomRecordLength = 34;

vb::Integer leaderLevel() { return gudtCharacters(0).DungeonLevel; }

// An emptied group has MonsterIndex 0, which is a valid table index; its Count of 0 is what marks
// it as empty.
void clearRoom(RoomGroups& groups, RoomHeader& header) {
    MonsterGroup empty;
    empty.BountySerial = -1;
    for (MonsterGroup& g : groups) g = empty;
    header = RoomHeader{};
}

// After a change of level the room file is closed and opened again under a fresh number.
void reopenAfterLevelChange() {
    if (!giPrevLevel.inBounds(0)) return;
    vb::Integer prev = giPrevLevel(0);
    // A previous level of 0 or below does not cause a reopening.
    if (prev == leaderLevel() || prev <= 0) return;
    if (giRoomFile != 0 && vb::IsOpen(giRoomFile)) vb::Close(giRoomFile);
    giRoomFile = 0;
    int f = vb::FreeFile();
    vb::Open(kelDataPath("KDATA10.KEL"), vb::Mode::Random, f, kRoomRecordLength);
    giRoomFile = static_cast<vb::Integer>(f);
}

}  // namespace

// Slots 0 to 3 are the groups and 4 is the header. With 3 levels of 100 rooms, level 2, room 4,
// slot 1 lies at 3 + 2 + 500 + 15 + 1 = 521.
vb::Long monRoomRecord(vb::Integer level, vb::Integer room, vb::Integer slot) {
    // In 32 bits: a large maze must not wrap into another room's records.
    vb::Long levels = kelmazLevelCount();
    vb::Long rooms = gudtLevelHeader.HighestArea;
    return levels + 2 + (vb::Long{level} - 1) * rooms * 5 + (vb::Long{room} - 1) * 5 + slot;
}

bool monLoadRoomGroups(vb::Integer room, RoomGroups& groups, RoomHeader& header, std::optional<vb::Integer> level) {
    bool ok = false;
    bool ran = kelResumeNext([&] {
        // Noted before the read, and only for the room the leader stands in, so looking into
        // another room leaves it alone.
        if (room == gudtCharacters(0).Area) giLoadedRoom = room;
        if (room == 0) {
            clearRoom(groups, header);
            groups(0).MonsterIndex = -1;
            ok = true;
            return;
        }
        vb::Integer l = level.value_or(leaderLevel());
        for (vb::Integer s = 0; s <= 3; ++s) {
            vb::Get(giRoomFile, monRoomRecord(l, room, s), groups(s));
            // The first invalid group ends the read with ok still false, which leads to the
            // clearing below.
            if (!monValidGroup(groups(s))) return;
        }
        vb::Get(giRoomFile, monRoomRecord(l, room, 4), header);
        ok = true;
    });
    // A half-read room is emptied rather than left holding the slots of the room read before.
    if (!ran || !ok) clearRoom(groups, header);
    return ran && ok;
}

bool monSaveRoomGroups(vb::Integer room, RoomGroups& groups, RoomHeader& header, std::optional<vb::Integer> level) {
    if (room <= 0) return true;
    return kelResumeNext([&] {
        vb::Integer l = level.value_or(leaderLevel());
        reopenAfterLevelChange();
        for (vb::Integer s = 0; s <= 3; ++s) vb::Put(giRoomFile, monRoomRecord(l, room, s), groups(s));
        vb::Put(giRoomFile, monRoomRecord(l, room, 4), header);
        // Nothing here updates giPrevLevel, so after a level change the file is closed and opened
        // again once the writes are done.
        reopenAfterLevelChange();
    });
}

// The caller's copy is emptied first and stays empty even if the save fails, as the result of the
// save is not passed on.
void monClearRoomGroups(vb::Integer room, RoomGroups& groups, RoomHeader& header) {
    clearRoom(groups, header);
    monSaveRoomGroups(room, groups, header);
}

vb::Integer monGetLevelCounter() {
    vb::Integer value = 0;
    kelGuard("MONSMOD:monGetLevelCounter", "", [&] {
        // Record 1 is the level count, so level 2 has its counter in record 3.
        vb::Get(giRoomFile, vb::Long{gudtCharacters(giActiveChar).DungeonLevel} + 1, value);
        if (value > gudtLevelHeader.HighestArea) value = gudtLevelHeader.HighestArea;
    });
    return value;
}

void monPutLevelCounter(vb::Integer value) {
    kelGuard("MONSMOD:monPutLevelCounter", "", [&] { vb::Put(giRoomFile, vb::Long{leaderLevel()} + 1, value); });
}

bool monValidGroup(const MonsterGroup& group) {
    // An index at the table's end has no record to check the count against.
    if (group.MonsterIndex < -1 || group.MonsterIndex >= giNumMonsters) return false;
    if (group.MonsterIndex == -1) return true;
    // A group size of 4 allows up to 20 monsters.
    return group.Count >= 0 && group.Count <= 5 * gudtMonsters(group.MonsterIndex).GroupSize;
}

MonsterCount monCountMonsters() {
    MonsterCount n;
    kelGuard("MONSMOD:monCountMonsters", "", [&] {
        // In the city the value stays unset, which IsEmpty can tell apart from a room with 0
        // monsters.
        if (leaderLevel() == 0) return;
        vb::Integer sum = 0;
        for (const MonsterGroup& g : gudtRoomGroups)
            if (g.Count > 0) sum = static_cast<vb::Integer>(sum + g.Count);
        n.value = sum;
    });
    return n;
}

vb::Integer monFirstLiveGroup(vb::Integer& slot) {
    if (slot >= 0) {
        // When a slot is asked for, no other group is offered in its place.
        if (gudtRoomGroups(slot).Count >= 1) return slot;
        slot = -1;
        return -1;
    }
    for (vb::Integer s = 0; s <= 3; ++s)
        if (gudtRoomGroups(s).Count > 0) return s;
    return -1;
}

}  // namespace keldar
