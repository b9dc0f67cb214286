// Entering a game: the character, objects, message and party windows open with the automap unless
// it is switched off, and then the window of the acting character's place; a dead character always
// starts in the dungeon window, with its choices.
#include <gtest/gtest.h>

#include "characters/death.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/frmCharStat4.h"
#include "charwindows/frmParty.h"
#include "city/windows/frmCityMain.h"
#include "dungeon/windows/frmAutoMap.h"
#include "dungeon/windows/frmDungeonMain.h"
#include "shell/enter_game.h"
#include "shell/subclassing.h"
#include "tests/dungeon_window/dungeon_fixture.h"

namespace keldar::test {
namespace {

class EnterGame : public InDungeonTest {
protected:
    void SetUp() override {
        InDungeonTest::SetUp();
        gbNoFX = true;  // no sound library in these tests
    }
    void TearDown() override {
        gbNoFX = false;
        gbNoLoadAutomap = false;
        InDungeonTest::TearDown();
    }
    // Every window closed again, the main window back, as before a game.
    void closeWindows() {
        gbEnding = true;
        vb::unloadAllForms();
        gbEnding = false;
        vb::testing::flush();
        kelmazCloseMazeFiles();
        mcolHookedWindows.clear();
        frmMain.get();
    }
};

TEST_F(EnterGame, ThePlaceWindowFollowsTheActingCharactersLevelAndState) {
    struct Case {
        const char* what;
        vb::Integer level, status;
        bool noAutomap;
        bool dungeon;  // the dungeon window shows, else the city window
    } cases[] = {
        {"alive in town", 0, 0, false, false},          {"alive in the maze", 1, 0, false, true},
        {"dead in town", 0, kStatusDead, false, true},  {"dead in the maze", 1, kStatusDead, false, true},
        {"the automap switched off", 1, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character& ann = member(0);
        ann.DungeonLevel = c.level;
        ann.Status = c.status;
        ann.Hits = c.status != 0 ? vb::Integer(0) : ann.MaxHits;
        gbNoLoadAutomap = c.noAutomap;
        dialogs->clear();
        dialogs->answer(vb::vbNo);  // a dead character in town declines the morgue's offer

        kelcharEnterGame();
        EXPECT_TRUE(frmCharStat1.isLoaded());
        EXPECT_TRUE(frmCharStat3.isLoaded());
        EXPECT_TRUE(frmCharStat4.isLoaded());
        EXPECT_TRUE(frmParty.isLoaded() && frmParty->Visible());
        EXPECT_EQ(frmAutoMap.isLoaded(), !c.noAutomap);
        EXPECT_EQ(frmDungeonMain.isLoaded(), c.dungeon) << "a place window only when it is the party's";
        EXPECT_EQ(frmCityMain.isLoaded(), !c.dungeon);
        if (c.dungeon) {
            EXPECT_TRUE(frmDungeonMain->Visible());
            EXPECT_EQ(frmDungeonMain->lblDead.Visible(), c.status != 0) << "the dead character's choices";
            if (c.status != 0) {
                EXPECT_EQ(frmDungeonMain->cmdWait.Caption(), c.level == 0 ? "&Visit the Morgue" : "&Wait for Rescue");
            }
        }
        EXPECT_EQ(shownBoxes().empty(), !(c.status != 0 && c.level == 0)) << "only the morgue asks, and only in town";
        EXPECT_EQ(vb::Screen.MousePointer(), vb::vbDefault);
        closeWindows();
    }
}

TEST_F(EnterGame, AStoredCharacterCarriedIsLetGoButAnOwnCompanionStaysCarried) {
    struct Case {
        vb::Integer carrying, after;
    } cases[] = {{4, -1}, {7, -1}, {3, 3}, {0, 0}, {-1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carrying);
        member(0).DungeonLevel = 0;
        member(0).Carrying = c.carrying;
        kelcharEnterGame();
        EXPECT_EQ(member(0).Carrying, c.after);
        closeWindows();
    }
}

}  // namespace
}  // namespace keldar::test
