// The windows' answers to what the rules ask and tell through the installed notices: the main
// menu's "Clear with Encounter" entry, whether the party window is loaded, the busy pointer.
#include "characters/character_notices.h"
#include "charwindows/frmParty.h"
#include "shell/frmMain.h"
#include "startup/messages.h"
#include "startup/notices.h"
#include "startup/screen_state.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

class WindowNoticesTest : public test::MenuTest {};

TEST_F(WindowNoticesTest, ClearWithEncounterIsTheMainMenusEntryWhileTheMainWindowIsLoaded) {
    EXPECT_EQ(kelNotices().query(Query::ClearWithEncounter), 0);
    EXPECT_FALSE(frmMain.isLoaded()) << "asking must not load the main window";
    notFirstRun();
    frmMain->Show();
    ASSERT_TRUE(frmMain->CombatWindowSub(2).Checked());
    EXPECT_EQ(kelNotices().query(Query::ClearWithEncounter), 1);
    frmMain->CombatWindowSub_Click(2);
    EXPECT_EQ(kelNotices().query(Query::ClearWithEncounter), 0);
    frmMain->CombatWindowSub_Click(1);  // a neighbouring entry is not this one
    EXPECT_EQ(kelNotices().query(Query::ClearWithEncounter), 0);
}

TEST_F(WindowNoticesTest, ThePartyWindowIsLoadedOnceShownAndTheBusyPointerCoversTheScreen) {
    EXPECT_FALSE(kelIsPartyWindowLoaded());
    kelShowPartyWindow();
    EXPECT_TRUE(kelIsPartyWindowLoaded());
    EXPECT_TRUE(frmParty->Visible());
    vb::Unload(*frmParty);
    EXPECT_FALSE(kelIsPartyWindowLoaded());

    kelSetBusyPointer(true);
    EXPECT_EQ(vb::Screen.MousePointer(), vb::vbHourglass);
    kelSetBusyPointer(false);
    EXPECT_EQ(vb::Screen.MousePointer(), vb::vbDefault);
}

}  // namespace
}  // namespace keldar
