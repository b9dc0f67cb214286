// A room of the shipped first level, entered through the dungeon window: its monsters are generated
// and shown with their pictures and names, and a fight with them plays to its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/combat_actions.h"
#include "combat/combat_round.h"
#include "dungeon/maze_file.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "dungeon/windows/dungeon_windows.h"
#include "dungeon/windows/frmDungeonMain.h"
#include "monsters/room_groups.h"
#include "platform/forms/testing.h"
#include "platform/vb/vb.h"
#include "shell/frmMain.h"
#include "startup/game_tables.h"
#include "tests/city_windows/city_fixture.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {
namespace {

class DungeonMonsters : public CityTest {
protected:
    void TearDown() override {
        kelmazCloseMazeFiles();
        CityTest::TearDown();
    }
    // The first square of level 1 (row by row) in a room where monsters live.
    static bool roomSquare(vb::Integer& x, vb::Integer& y) {
        for (y = 1; y <= gudtLevelHeader.Rows; ++y)
            for (x = 1; x <= gudtLevelHeader.Columns; ++x) {
                const vb::Integer n = kelmazGetSquareIndex(x, y);
                const vb::Integer area = kelmazGetSquareArea(n);
                MazeArea a;
                if (area > 0 && kelmazGetArea(area, a) && a.TypeMask != 0 &&
                    !SquareFlags::has(kelmazGetSquareFlags(n), SquareFlags::Rock))
                    return true;
            }
        return false;
    }
};

TEST_F(DungeonMonsters, ARoomOfTheFirstLevelShowsItsMonstersAndTheFightWithThem) {
    std::string problem;
    ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder(), &problem)) << problem;
    Character c = character("Ann");
    c.DungeonLevel = 1;
    c.Facing = 1;
    party({c});
    frmMain.get();
    ASSERT_TRUE(kelmazLoadLevel(0));
    vb::Integer x = 0, y = 0;
    ASSERT_TRUE(roomSquare(x, y));
    member(0).X = x;
    member(0).Y = y;
    vb::Randomize(26);  // two groups: 2 Bobcats and 2 Alley Cats
    kelLoadDungeonWindow();
    kelShowDungeonWindow();
    vb::testing::flush();
    frmDungeonMainForm& w = *frmDungeonMain;
    EXPECT_EQ(exists("KERROR.TXT") ? readFile("KERROR.TXT") : std::string(), "");
    ASSERT_GT(monCountMonsters(), 0) << "square " << x << "," << y;
    vb::Integer first = -1;
    first = monFirstLiveGroup(first);
    ASSERT_GE(first, 0);
    EXPECT_TRUE(w.lblMonster(first).Visible());
    EXPECT_NE(w.lblMonster(first).Caption().find(gudtMonsters(gudtRoomGroups(first).ShownIndex).Name.substr(0, 3)),
              std::string::npos);
    // The names stand under the pictures at a readable height (the area is measured in pixels).
    EXPECT_EQ(w.lblMonster(first).Top(), 152);
    EXPECT_EQ(w.lblMonster(first).Height(), 17);
    // The group's picture stands above its label.
    const QImage& area = w.picMonsters.persistentImage();
    const int left = static_cast<int>(w.lblMonster(first).Left()) + 10;
    const QRgb back = area.pixel(2, 2);
    int drawn = 0;
    for (int py = 10; py < 100; py += 5)
        for (int px = left; px < left + 100; px += 5)
            if (area.pixel(px, py) != back) ++drawn;
    EXPECT_GT(drawn, 50);
    if (const char* dir = std::getenv("KELDAR_SHOTS")) vb::testing::grab(w).save(QString(dir) + "/dungeon-room.png");

    // The fight plays to its end on screen.
    for (long k = 1; k <= gudtItems.UBound(); ++k)
        if (gudtItems(k).Swings > 0 || gudtItems(k).Attack > 0) {
            member(0).Weapons(0) = static_cast<vb::Integer>(k);
            break;
        }
    // A fighter of a few levels who outlasts anything on the first level.
    member(0).Swings = 1;
    member(0).Stats(0) = 16;
    member(0).Attack = 25;
    member(0).Guilds(member(0).Guild).Level = 3;
    member(0).Hits = member(0).MaxHits = 3000;
    gudtRoomGroups(0).Hostile = 1;
    gudtCombatActions(0).Action = 1;
    gudtCombatActions(0).TargetGroup = first;
    // The window's combat timer runs the rounds, and switches itself off when the fight is won.
    ASSERT_TRUE(w.timCombat.Enabled());
    for (int round = 0; round < 20 && w.timCombat.Enabled(); ++round) {
        w.timCombat.Tick();
        vb::testing::flush();
        if (const char* dir = std::getenv("KELDAR_SHOTS"); dir && round == 0)
            vb::testing::grab(w).save(QString(dir) + "/dungeon-fight.png");
    }
    EXPECT_EQ(monCountMonsters(), 0);
    std::vector<std::string> list;
    for (vb::Integer i = 0; i < w.lstCombat.ListCount(); ++i) list.push_back(w.lstCombat.List(i));
    EXPECT_NE(std::find(list.begin(), list.end(), "Victory!"), list.end());
    EXPECT_FALSE(w.lblMonster(first).Visible());
    if (const char* dir = std::getenv("KELDAR_SHOTS")) vb::testing::grab(w).save(QString(dir) + "/dungeon-won.png");

    // "Clear with Encounter" empties the combat list through the window.
    AddCombatMessage("A line", 0);
    ASSERT_GT(w.lstCombat.ListCount(), 0);
    kelDungeonClearCombatList();
    EXPECT_EQ(w.lstCombat.ListCount(), 0);
}

}  // namespace
}  // namespace keldar::test
