// The room file: where each room's records lie, loading and saving groups, the level counters.
#include <gtest/gtest.h>

#include "characters/game_state.h"
#include "dungeon/maze_file.h"
#include "monsters/monster_state.h"
#include "platform/vb/vb.h"
#include "startup/globals.h"
#include "tests/monsters/monsters_fixture.h"

using namespace keldar;

namespace {

// Checks the random-access file that keeps each room's four monster groups and header, and the
// level counters stored ahead of them. The tests save through the room functions, then read back
// either through the loader or straight from a record number, which also pins the layout on disk.
// Where no level is passed, the leader's dungeon level picks the records, so tests set it before
// the call.
constexpr vb::Integer kLevels = 3;
constexpr vb::Integer kRooms = 20;

class RoomFile : public test::MonstersTest {
protected:
    void SetUp() override {
        MonstersTest::SetUp();
        // The maze file's first record gives the level count.
        int f = vb::FreeFile();
        vb::Open(kelDataPath("KDATA11.KEL"), vb::Mode::Random, f, kMazeRecordLength);
        vb::Put(f, 1, MazeInfo{kLevels, 30, 30});
        giMazeFile = static_cast<vb::Integer>(f);
        // The rooms per level set the distance between two levels' records, so this must match the
        // room count the file is built with.
        gudtLevelHeader.HighestArea = kRooms;
        openRoomFile(kLevels, kRooms, kRooms);
    }
    void TearDown() override {
        kelmazCloseMazeFiles();
        MonstersTest::TearDown();
    }
    long fileSize() const { return vb::LOF(giRoomFile); }
};

TEST_F(RoomFile, RecordsOfEachRoomAndLevel) {
    // With L levels, the record is L + 2 + 5 x ((level - 1) x rooms + room - 1) + slot. Level 3,
    // room 20, slot 4 gives 5 + 5 x 59 + 4 = 304.
    struct Case {
        vb::Integer rooms, level, room, slot;
        vb::Long record;
    } cases[] = {
        {20, 1, 1, 0, 5},    {20, 1, 1, 4, 9},          {20, 2, 1, 0, 105},
        {20, 3, 20, 4, 304}, {3000, 3, 3000, 0, 45000},  // past the Integer range: no wrap into another room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " room " << c.room << " slot " << c.slot);
        gudtLevelHeader.HighestArea = c.rooms;
        EXPECT_EQ(monRoomRecord(c.level, c.room, c.slot), c.record);
    }
}

TEST_F(RoomFile, SavedRoomsLoadBackFromTheirRecords) {
    RoomGroups groups;
    for (vb::Integer s = 0; s < 4; ++s)
        groups(s) = group(static_cast<vb::Integer>(s + 1), static_cast<vb::Integer>(s + 2));
    groups(0).CreatedAt = 1234.5f;
    groups(3).TalkMark = -1;
    RoomHeader header{2, 3, vb::Currency(1500), 4, 1};
    ASSERT_TRUE(monSaveRoomGroups(1, groups, header, 2));
    ASSERT_TRUE(monSaveRoomGroups(20, groups, header, 3));

    // Reading the raw records proves the position as well as the content; a save and a load that
    // shared a wrong offset would still agree with each other.
    MonsterGroup at;
    vb::Get(giRoomFile, 105, at);
    EXPECT_EQ(at, groups(0));
    RoomHeader h;
    vb::Get(giRoomFile, 304, h);
    EXPECT_EQ(h, header);

    RoomGroups back;
    RoomHeader backHeader;
    ASSERT_TRUE(monLoadRoomGroups(1, back, backHeader, 2));
    EXPECT_EQ(back, groups);
    EXPECT_EQ(backHeader, header);
    // The leader's level is the default.
    gudtCharacters(0).DungeonLevel = 3;
    ASSERT_TRUE(monLoadRoomGroups(20, back, backHeader));
    EXPECT_EQ(back, groups);
    // Room 20 of level 1 was not written, so it still holds the empty groups from the file's
    // creation.
    ASSERT_TRUE(monLoadRoomGroups(20, back, backHeader, 1));
    EXPECT_EQ(back(0), group(0, 0));
}

TEST_F(RoomFile, AnInvalidGroupFailsTheLoadAndLeavesNothingBehind) {
    RoomGroups stored;
    stored(0) = group(-1, 99);  // no monster: any count is valid
    // Saving does not validate, so the bad group reaches the file. Monster 5 has a group size of
    // 5, which allows 5 x 5 = 25; 26 is one too many.
    stored(1) = group(5, 26);   // more than five groups' worth
    stored(2) = group(2, 3);
    RoomHeader header{1, 2, vb::Currency(50), 0, 0};
    ASSERT_TRUE(monSaveRoomGroups(7, stored, header, 1));
    EXPECT_TRUE(monValidGroup(stored(0)));
    EXPECT_FALSE(monValidGroup(stored(1)));
    // The table holds monsters 0 to 5. Index -1 stands for no monster and is valid, while -2 and 6
    // are not.
    EXPECT_FALSE(monValidGroup(group(6, 0)));  // past the table
    EXPECT_FALSE(monValidGroup(group(-2, 0)));
    EXPECT_TRUE(monValidGroup(group(5, 25)));

    // What the caller held from the room before must not survive into this one.
    RoomGroups groups;
    for (MonsterGroup& g : groups) g = group(3, 4);
    RoomHeader held{2, 3, vb::Currency(900), 1, 1};
    // One bad group fails the whole load, so the valid group in slot 2 is not handed over either.
    EXPECT_FALSE(monLoadRoomGroups(7, groups, held, 1));
    for (const MonsterGroup& g : groups) EXPECT_EQ(g.Count, 0);
    EXPECT_EQ(groups(3).BountySerial, -1);
    EXPECT_EQ(held, RoomHeader{});  // neither the old header nor the file's
}

TEST_F(RoomFile, CorridorHasNoRecords) {
    RoomGroups groups;
    for (MonsterGroup& g : groups) g = group(3, 4);
    RoomHeader header{1, 1, vb::Currency(5), 0, 0};
    long before = fileSize();
    EXPECT_TRUE(monSaveRoomGroups(0, groups, header));
    EXPECT_TRUE(monLoadRoomGroups(0, groups, header));
    EXPECT_EQ(fileSize(), before);
    // Room 0 is blanked in memory with monster index -1, unlike an empty room read from the file,
    // whose index is 0.
    EXPECT_EQ(groups(0).MonsterIndex, -1);
    for (const MonsterGroup& g : groups) {
        EXPECT_EQ(g.Count, 0);
        EXPECT_EQ(g.BountySerial, -1);
    }
    EXPECT_EQ(header, RoomHeader{});
}

TEST_F(RoomFile, LoadingThePartysRoomMarksItLoaded) {
    RoomGroups groups;
    RoomHeader header;
    giLoadedRoom = 0;
    gudtCharacters(0).Area = 4;
    // Loading room 3 while the party stands in room 4 must leave the loaded-room mark alone.
    monLoadRoomGroups(3, groups, header);
    EXPECT_EQ(giLoadedRoom, 0);
    monLoadRoomGroups(4, groups, header);
    EXPECT_EQ(giLoadedRoom, 4);
}

TEST_F(RoomFile, ClearingWritesAnEmptyRoom) {
    RoomGroups groups;
    groups(1) = group(2, 3);
    RoomHeader header{2, 2, vb::Currency(10), 3, 1};
    ASSERT_TRUE(monSaveRoomGroups(5, groups, header));
    monClearRoomGroups(5, groups, header);
    RoomGroups back;
    // The header starts with non-zero values so that the comparison below can only pass if the
    // load overwrites it.
    RoomHeader backHeader{1, 1, vb::Currency(1), 1, 1};
    ASSERT_TRUE(monLoadRoomGroups(5, back, backHeader));
    EXPECT_EQ(back(1), group(0, 0));
    EXPECT_EQ(backHeader, RoomHeader{});
}

TEST_F(RoomFile, LevelCountersAreCappedWhenRead) {
    gudtCharacters(0).DungeonLevel = 2;
    monPutLevelCounter(25);
    vb::Integer stored = 0;
    // The counter of level n lies in record n + 1, here 3. The file keeps the full 25; the limit
    // of 20 rooms is applied on reading, and negative values pass through.
    vb::Get(giRoomFile, 3, stored);
    EXPECT_EQ(stored, 25);
    giActiveChar = 0;
    EXPECT_EQ(monGetLevelCounter(), kRooms);
    monPutLevelCounter(-2);  // a counter may go below 0
    EXPECT_EQ(monGetLevelCounter(), -2);
}

TEST_F(RoomFile, SavingAfterALevelChangeReopensTheFile) {
    RoomGroups groups;
    groups(0) = group(1, 2);
    RoomHeader header;
    gudtCharacters(0).DungeonLevel = 2;
    // The previous level differs from the leader's level 2, which is the state right after a level
    // change. The file number is read from giRoomFile again afterwards.
    giPrevLevel(0) = 1;
    ASSERT_TRUE(monSaveRoomGroups(3, groups, header));
    ASSERT_TRUE(vb::IsOpen(giRoomFile));
    RoomGroups back;
    ASSERT_TRUE(monLoadRoomGroups(3, back, header));
    EXPECT_EQ(back(0), groups(0));
}

}  // namespace
