// Hearing the monsters of nearby rooms: reach, walls, doors, and the speakers by facing.
#include <gtest/gtest.h>

#include <fstream>

#include "dungeon/hearing.h"
#include "dungeon/maze_file.h"
#include "dungeon/maze_image.h"
#include "monsters/room_groups.h"
#include "startup/character_record.h"
#include "startup/game_tables.h"
#include "startup/globals.h"
#include "startup/maze_store_creators.h"
#include "startup/sound_cues.h"
#include "tests/support/rules/folder_test.h"

namespace keldar::test {
namespace {

using namespace SquareFlags;

// standBelow writes a maze to disk, loads it and saves two monsters into the neighbouring area;
// hear() then runs one listening pass and returns the volumes of the recorded cues.
class Hearing : public FolderTest {
protected:
    void SetUp() override {
        FolderTest::SetUp();
        gbNoFX = false;
        gudtCharacters.ReDim(0, 0);
        giNumMonsters = 1;
        gudtMonsters.ReDim(0, 0);
        gudtMonsters(0).GroupSize = 2;
        // All three noises are the same sound, so whichever one is picked, hear() can expect sound
        // 1.
        for (long i = 0; i <= 2; ++i) gudtMonsters(0).NoiseSounds(i) = 1;
        // A full volume of 128 halves exactly down to 1, so no expected value depends on rounding.
        giFXVolume = 128;
    }
    void TearDown() override {
        // The maze files are closed before the base class takes its folder down, and the empty
        // script drops draws that a test left unused.
        kelmazCloseMazeFiles();
        vb::ScriptRnd({});
        FolderTest::TearDown();
    }
    // The leader at (4, 4) in area 1; area 2 north of it from row `areaRow`, with two cries in
    // its first group.
    using Sides = std::vector<std::pair<std::pair<int, int>, SquareFlags::Bit>>;
    // The leader stands on row 4, so areaRow - 4 is the distance in squares: 5 is next door and 7
    // is three away.
    void standBelow(int areaRow, int facing, const Sides& sides = {}) {
        mazeimage::Level lv = mazeimage::Level::blank(8, 8, 2);
        for (int y = 1; y <= 8; ++y)
            for (int x = 1; x <= 8; ++x) lv.at(x, y).Area = static_cast<vb::Integer>(y >= areaRow ? 2 : 1);
        for (const auto& s : sides) lv.set(s.first.first, s.first.second, s.second);
        mazeimage::Maze maze;
        maze.levels = {lv};
        // A test may call this several times; the maze opened by the call before must be closed
        // before its file is overwritten.
        kelmazCloseMazeFiles();
        std::ofstream(vb::hostPath(gsBasePath + "DATA\\KDATA11.KEL"), std::ios::binary | std::ios::trunc)
            << mazeimage::packMaze(maze);
        kelCreateAutoMapFile();
        kelCreateMazeRefFile();
        kelCreateMazeMirrorFile();
        Character& lead = gudtCharacters(0);
        lead.DungeonLevel = 1;
        lead.X = lead.Y = 4;
        lead.Facing = static_cast<vb::Integer>(facing);
        lead.Area = 1;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(kelmazLoadLevel(0));
        RoomGroups groups;
        RoomHeader header;
        groups(0).MonsterIndex = 0;
        groups(0).Count = 2;
        // A MonsterIndex of -1 marks an empty slot, so only group 0 can be heard.
        for (long g = 1; g <= 3; ++g) groups(g).MonsterIndex = -1;
        ASSERT_TRUE(monSaveRoomGroups(2, groups, header, 1));
        notices->sounds.clear();
    }
    // Hears once northward, the first group's roll a hit; the volumes played, or none.
    std::vector<std::pair<int, int>> hear() {
        vb::ScriptRnd({0.1f, 0.0f, 0.0f});
        kelmazHearSounds();
        std::vector<std::pair<int, int>> out;
        for (const SoundCue& c : notices->sounds) {
            EXPECT_EQ(c.sound, 1) << "the monster's noise";
            // A cue without volumes shows as -1, which keeps it apart from a speaker that is set
            // to silence, 0.
            out.push_back({c.left.value_or(-1), c.right.value_or(-1)});
        }
        return out;
    }
};

using Volumes = std::vector<std::pair<int, int>>;

TEST_F(Hearing, VolumesHalveBySquareAndDropAtDoors) {
    struct Case {
        const char* what;
        int areaRow;
        Sides sides;
        int volume;
    };
    // Each square halves the volume, a door divides it by 4 and a secret door by 16. Two squares
    // with a secret door give 128 / 2 / 2 / 16 = 2; a door and a secret door on one side both
    // count, 128 / 2 / 4 / 16 = 1.
    const Case cases[] = {
        {"one square, open", 5, {}, 64},
        {"through a door", 5, {{{4, 4}, UpperDoor}}, 16},
        {"through a secret door", 5, {{{4, 4}, UpperSDoor}}, 4},
        {"two squares, open", 6, {}, 32},
        {"two squares, a secret door on the far side", 6, {{{4, 5}, UpperSDoor}}, 2},
        {"a door and a secret door on one side", 5, {{{4, 4}, UpperDoor}, {{4, 4}, UpperSDoor}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Facing north, straight at the sound, gives both speakers the same volume.
        standBelow(c.areaRow, 1, c.sides);
        EXPECT_EQ(hear(), (Volumes{{c.volume, c.volume}}));
    }
}

TEST_F(Hearing, WallsStopTheSoundAndTheFacingPicksTheSpeakers) {
    standBelow(5, 1, {{{4, 4}, UpperWall}});
    EXPECT_TRUE(hear().empty()) << "a wall stops it";
    standBelow(7, 1);
    EXPECT_TRUE(hear().empty()) << "three squares away is out of reach";
    // Heard from the north: facing east it comes from the left, facing west from the right.
    standBelow(5, 2);
    EXPECT_EQ(hear(), (Volumes{{64, 0}}));
    standBelow(5, 4);
    EXPECT_EQ(hear(), (Volumes{{0, 64}}));
    gudtCharacters(0).Status = 1;
    // hear() returns every cue recorded so far, so the one from the westward case must go first.
    // Nothing but the Status has changed since that cue was heard.
    notices->sounds.clear();
    EXPECT_TRUE(hear().empty()) << "the dead hear nothing";
}

}  // namespace
}  // namespace keldar::test
