// The dungeon window in a game: its load, the combat list, mouse walking and its timers.
#include <gtest/gtest.h>

#include "characters/party.h"
#include "charwindows/frmCharStat1.h"
#include "city/windows/frmCityMain.h"
#include "dungeon/dungeon_timers.h"
#include "dungeon/maze_file.h"
#include "dungeon/room_change.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "dungeon/windows/dungeon_windows.h"
#include "dungeon/windows/frmDungeonMain.h"
#include "monsters/room_notices.h"
#include "platform/forms/fonts.h"
#include "platform/win32/gdi.h"
#include "platform/win32/screen_depth.h"
#include "platform/win32/user32.h"
#include "shell/drawing_surfaces.h"
#include "shell/frmMain.h"
#include "shell/frmTopmostInfo.h"
#include "startup/screen_state.h"
#include "tests/dungeon_window/dungeon_fixture.h"
#include "tests/support/help_pages.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {
namespace {

// Checks the dungeon window from three sides: notices that the rules send through free functions
// to its controls, mouse clicks that pass through the key handler to the leader's facing and
// square, and timer ticks called directly. Party and pause state are globals shared with the game
// code, so a test sets member(0) or a flag first and then lets the window act on it. Tests of
// loading call kelLoadDungeonWindow and unload between runs, while others work on the form that
// window() returns.
class DungeonWindow : public InDungeonTest {
protected:
    frmDungeonMainForm& window() { return *frmDungeonMain; }
    std::string errorLog() const { return exists("KERROR.TXT") ? readFile("KERROR.TXT") : std::string(); }
    std::vector<std::string> combatLines() {
        std::vector<std::string> out;
        for (vb::Integer i = 0; i < window().lstCombat.ListCount(); ++i) out.push_back(window().lstCombat.List(i));
        return out;
    }
};

TEST_F(DungeonWindow, LoadsAtTheLeadersSquareAndTakesTheArrival) {
    std::string problem;
    ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder(), &problem)) << problem;
    kelLoadDungeonWindow();
    frmDungeonMainForm& w = window();
    EXPECT_EQ(combatLines(), std::vector<std::string>{"You have entered the dungeon..."});
    EXPECT_NE(w.txtSquareInfo.Text().find("There are Stairs Up here."), std::string::npos);
    // The buttons are indexed from 0 but captioned from 1, so the last, index 9, reads 10.
    EXPECT_EQ(w.cmdBuffer.Count(), 10);
    EXPECT_EQ(w.cmdBuffer(9).Caption(), "10");
    EXPECT_GT(w.cmdBuffer(5).Left(), w.cmdBuffer(4).Left());
    EXPECT_FALSE(w.cmdAction(4).Visible());
    EXPECT_EQ(w.timCombat.Interval(), 1000);
    EXPECT_EQ(giLoadedLevel, 1);
    EXPECT_EQ(giLastRoom, -1);
    EXPECT_FALSE(gbMazeBusy);
    // A Windows device context starts in a stretch mode that combines dropped pixels with the kept
    // ones and spoils colours. COLORONCOLOR just drops them, and the mode belongs to each context,
    // so all three are checked.
    for (const win32::HDC dc : {w.picMonsters.hDC(), w.picMaze2.hDC(), static_cast<win32::HDC>(ghViewDC)})
        EXPECT_EQ(win32::GetStretchBltMode(dc), win32::COLORONCOLOR);
    // Without a window the rules' calls go nowhere again.
    kelUnloadDungeonWindow();
    EXPECT_FALSE(kelIsDungeonWindowLoaded());
    AddCombatMessage("nobody hears this", 0);
    // Asked a second time because a message sent with no window open must not bring the form back.
    EXPECT_FALSE(kelIsDungeonWindowLoaded());
    EXPECT_EQ(errorLog(), "");
}

TEST_F(DungeonWindow, TheRulesNoticesReachItsControlsWithTheirArguments) {
    kelLoadDungeonWindow();
    frmDungeonMainForm& w = window();
    kelSetDungeonCaption("Deep Below");
    kelDungeonSetGetItemVisible(true);
    kelDungeonEnableCombatTimer(false);
    kelmazSetCombatInterval(250);
    monSetTrapLabel(vb::vbRed, "Gas Cloud");
    w.lblTrap.setVisible(true);
    kelDungeonShowDead(true, "PETRIFIED");
    kelDungeonShowWait(true, "Wait for Rescue");
    EXPECT_EQ(w.Caption(), "Deep Below");
    EXPECT_TRUE(w.cmdAction(4).Visible());
    EXPECT_TRUE(kelDungeonGetItemVisible());
    EXPECT_FALSE(w.timCombat.Enabled());
    EXPECT_FALSE(kelDungeonCombatTimerEnabled());
    EXPECT_EQ(w.timCombat.Interval(), 250);
    EXPECT_EQ(w.lblTrap.ForeColor(), vb::vbRed);
    EXPECT_EQ(w.lblTrap.Caption(), "Gas Cloud");
    EXPECT_TRUE(monTrapLabelShown());
    EXPECT_EQ(w.lblDead.Caption(), "PETRIFIED");
    EXPECT_TRUE(w.lblDead.Visible());
    EXPECT_EQ(w.cmdWait.Caption(), "Wait for Rescue");
    // The same settings are now made the other way round, since a getter stuck on one value would
    // pass a single check.
    kelDungeonSetGetItemVisible(false);
    kelDungeonEnableCombatTimer(true);
    EXPECT_FALSE(kelDungeonGetItemVisible());
    EXPECT_TRUE(kelDungeonCombatTimerEnabled());
    EXPECT_EQ(errorLog(), "");
}

TEST_F(DungeonWindow, TheCaptionNamesTheActingMemberOfAParty) {
    kelLoadDungeonWindow();
    kelmulSwitchChar(0);
    EXPECT_EQ(window().Caption(), "Dungeon");
    // The window is closed before the party grows, so that it loads afresh with two members. A
    // lone member gives a plain caption; with two, the acting one's name follows in brackets.
    kelUnloadDungeonWindow();
    Character bo = member(0);
    bo.Name = "Bo";
    party({member(0), bo});
    kelLoadDungeonWindow();
    kelmulSwitch(1);
    EXPECT_EQ(window().Caption(), "Dungeon (Bo)");
    EXPECT_EQ(giCurrentChar, 0);  // below the city the windows go on showing Ann
    kelmulSwitchChar(0);
    EXPECT_EQ(window().Caption(), "Dungeon (Ann)");
}

TEST_F(DungeonWindow, ItsHelpPageNamesEveryControl) {
    kelLoadDungeonWindow();
    test::expectPageNamesEveryControl(help::loadHelpFile(vb::App::HelpFile()), window());
}

TEST_F(DungeonWindow, AFailedLevelLoadSendsTheLiveLeaderToTown) {
    writeFile("DATA/KDATA11.KEL", "");
    // Closing the maze files makes the next load open the emptied file, where a file still open
    // from before could hide the change.
    kelmazCloseMazeFiles();
    dialogs->clear();
    kelLoadDungeonWindow();
    ASSERT_FALSE(dialogs->shown.empty());
    EXPECT_EQ(dialogs->shown[0].title, "ERROR");
    // A failed load must leave no window behind, and level 0 stands for the town.
    EXPECT_FALSE(kelIsDungeonWindowLoaded());
    EXPECT_EQ(member(0).DungeonLevel, 0) << "the leader's level, so the party is in town";
}

TEST_F(DungeonWindow, On256ColoursTheNoteShowsOnceAndNotWithoutTiling) {
    // 8 bits per pixel give 2^8 = 256 colours.
    win32::setScreenBitsPerPixel(8);
    auto notes = [&] {
        int n = 0;
        for (const auto& b : dialogs->shown) n += b.title == "NOTE FROM THE PROGRAMMER";
        return n;
    };
    // The load without tiling has to come first. After a load that shows the note, a count of 0
    // here would no longer be possible, and this load must not use up the one showing that the
    // loop below expects.
    gbNoTiling = true;
    kelLoadDungeonWindow();
    kelUnloadDungeonWindow();
    EXPECT_EQ(notes(), 0);
    gbNoTiling = false;
    for (int i = 0; i < 2; ++i) {
        kelLoadDungeonWindow();
        kelUnloadDungeonWindow();
    }
    // Put back before the ASSERT, which leaves the test at once when it fails and would pass the 8
    // bit screen on to later tests.
    win32::setScreenBitsPerPixel(0);
    EXPECT_EQ(notes(), 1);
    ASSERT_FALSE(dialogs->shown.empty());
    const std::string& text = dialogs->shown.back().prompt;
    // The heading has 25 characters and the carriage return is the 26th.
    EXPECT_EQ(text.substr(0, 26), "NOTE FOR 256 COLOR USERS!\r");
    EXPECT_NE(text.find("using the the keyboard"), std::string::npos);
}

TEST_F(DungeonWindow, TheCombatListFiltersWrapsAndKeepsAtMost250Lines) {
    frmDungeonMainForm& w = window();
    w.lstCombat.Clear();
    // The second argument is the kind of message. Kind 1 is dropped with item 1 off, kind 2 passes
    // until item 0 is off too, and kind 0 passes with both off, so the second and fourth messages
    // remain.
    frmMain->CombatWindowSub(1).setChecked(false);
    w.AddCombatMessage("about another member", 1);
    w.AddCombatMessage("about a companion", 2);
    frmMain->CombatWindowSub(0).setChecked(false);
    w.AddCombatMessage("about a companion again", 2);
    w.AddCombatMessage("about you", 0);
    EXPECT_EQ(combatLines(), (std::vector<std::string>{"about a companion", "about you"}));
    frmMain->CombatWindowSub(0).setChecked(true);
    frmMain->CombatWindowSub(1).setChecked(true);

    w.lstCombat.Clear();
    for (int i = 0; i < 250; ++i) w.AddCombatMessage("line " + std::to_string(i), 0);
    EXPECT_EQ(w.lstCombat.ListCount(), 250);
    std::string longLine;
    for (int i = 0; i < 60; ++i) longLine += "word" + std::to_string(i) + " ";
    w.AddCombatMessage(longLine, 0);
    const vb::Integer after = w.lstCombat.ListCount();
    EXPECT_GT(after, 250) << "one line is dropped however many a wrapped text adds";
    EXPECT_EQ(w.lstCombat.List(after - 1).substr(0, 3), " --");
    EXPECT_EQ(w.lstCombat.List(0), "line 1");
    w.AddCombatMessage("one more", 0);
    // One line goes and one comes, so the count stays, and the selection sits on the newest line,
    // counted from 0.
    EXPECT_EQ(w.lstCombat.ListCount(), after);
    EXPECT_EQ(w.lstCombat.ListIndex(), after - 1);
}

// A line that fits the list in the window's own font but not in the character sheet's bold one
// is broken: the sheet measures the lines while it is open.
TEST_F(DungeonWindow, TheCombatListMeasuresItsLinesWithTheCharacterSheet) {
    frmDungeonMainForm& w = window();
    frmCharStat1.get();
    ASSERT_TRUE(frmCharStat1.isLoaded());
    // The two fonts must differ here, or the test could not tell which window measured the line.
    ASSERT_TRUE(frmCharStat1->FontBold());
    ASSERT_FALSE(w.FontBold());
    // Width is in twips and is turned into pixels before the scroll bar and 4 more pixels come
    // off: a list 300 pixels wide with a 17 pixel bar would leave 279.
    const double roomPx =
        w.lstCombat.Width() / vb::Screen.TwipsPerPixelX() - win32::GetSystemMetrics(win32::SM_CXVSCROLL) - 4;
    auto px = [](const vb::FontDesc& f, const std::string& t) {
        return vb::textWidthTwips(f, t) / vb::Screen.TwipsPerPixelX();
    };
    vb::FontDesc regular, bold;
    bold.bold = true;
    // The line grows by small pieces and stops at the first one too wide in bold. It is then over
    // by less than one piece, which leaves the narrower regular font a chance to fit it.
    std::string line;
    while (px(bold, line) <= roomPx) line += line.empty() ? "Ogres" : " ab";
    ASSERT_LE(px(regular, line), roomPx) << "the line must fit the regular font";
    w.lstCombat.Clear();
    w.AddCombatMessage(line, 0);
    ASSERT_EQ(w.lstCombat.ListCount(), 2);
    EXPECT_EQ(w.lstCombat.List(1).substr(0, 3), " --");
    frmCharStat1.Unload();
    w.lstCombat.Clear();
    w.AddCombatMessage(line, 0);
    EXPECT_EQ(combatLines(), std::vector<std::string>{line}) << "with the sheet closed the window measures";
}

TEST_F(DungeonWindow, TheViewCursorFollowsItsZones) {
    struct Case {
        int x, y, cursor;
    };
    // A 200 x 200 view: quarters of 50.
    for (const Case& c : {Case{10, 10, 10001}, Case{100, 10, 10002}, Case{190, 10, 10003}, Case{10, 190, 10004},
                          Case{190, 151, 10004}, Case{50, 100, 10002}, Case{150, 150, 10002}}) {
        // The bottom quarter wins over the sides: y 190 and y 151 give 10004 at x 10 and x 190
        // alike. The borders belong to the middle, so x 50 and x 150 both give 10002.
        EXPECT_EQ(kelMazeCursorAt(static_cast<vb::Single>(c.x), static_cast<vb::Single>(c.y), 200, 200), c.cursor)
            << c.x << "," << c.y;
    }
    frmDungeonMainForm& w = window();
    EXPECT_EQ(w.mazeCursor(), 0);
    vb::testing::mouseMove(w.picMaze2, 5, 5);
    EXPECT_EQ(w.mazeCursor(), 10001);
    vb::testing::mouseMove(w.picMaze2, 100, 195);
    // Without the server's pointer pictures the view keeps its cursor for good.
    EXPECT_EQ(w.mazeCursor(), kelServerIcon(10001).isNull() ? 10001 : 10004);
}

// Clicks in the view's zones and on the buttons reach the real key handler, which turns, steps
// and climbs the party.
TEST_F(DungeonWindow, ViewZonesAndButtonsWalkThePartyThroughTheKeyHandler) {
    std::string problem;
    ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder(), &problem)) << problem;
    kelLoadDungeonWindow();
    frmDungeonMainForm& w = window();
    const int wPx = static_cast<int>(w.picMaze2.Width() / vb::Screen.TwipsPerPixelX());
    const int hPx = static_cast<int>(w.picMaze2.Height() / vb::Screen.TwipsPerPixelY());
    auto clickZone = [&](int x, int y) {
        vb::testing::mouseMove(w.picMaze2, x, y);
        vb::testing::mouseDown(w.picMaze2, vb::vbLeftButton, x, y);
        vb::testing::flush();
    };
    // Three pixels from an edge lies well inside the outer quarter, and half the width lies in the
    // middle zone.
    const int left = 3, right = wPx - 3, middle = wPx / 2, top = 3, bottom = hPx - 3;
    struct Turn {
        int x, y;
        vb::Integer facing;
    };
    // Each row starts from the facing the last one left: 1 turns right to 2, left to 1, about to 3
    // and about again to 1. The comma expression clicks before it reads Facing.
    for (const Turn& t : {Turn{right, top, 2}, Turn{left, top, 1}, Turn{middle, bottom, 3}, Turn{middle, bottom, 1}})
        EXPECT_EQ((clickZone(t.x, t.y), member(0).Facing), t.facing) << t.x << "," << t.y;
    // Forward, in the first facing with a way out of the stairs square.
    const vb::Integer x0 = member(0).X, y0 = member(0).Y;
    // A step into a wall leaves X and Y unchanged, so each further pass turns right once and tries
    // again. Four passes cover the four facings, and the first move ends the loop.
    for (int i = 0; i < 4 && member(0).X == x0 && member(0).Y == y0; ++i) {
        if (i > 0) clickZone(right, top);
        clickZone(middle, top);
    }
    const vb::Integer f = member(0).Facing;
    // East adds 1 to X and west takes 1 off, as north and south do with Y: from 17,19 a step east
    // must end on 18,19.
    EXPECT_EQ(member(0).X, x0 + (f == 2 ? 1 : f == 4 ? -1 : 0));
    EXPECT_EQ(member(0).Y, y0 + (f == 1 ? 1 : f == 3 ? -1 : 0));
    // "Take" is T: back on the stairs of level 1 it climbs to the city.
    clickZone(middle, bottom);
    // The turn about and one step lead back the way the party came. The ASSERTs stop the test if
    // it is not on the stairs, where the climb has to start.
    clickZone(middle, top);
    ASSERT_EQ(member(0).X, x0);
    ASSERT_EQ(member(0).Y, y0);
    EXPECT_EQ(errorLog(), "");
    vb::testing::click(w.cmdAction(2));
    vb::testing::flush();
    EXPECT_EQ(member(0).DungeonLevel, 0);
    EXPECT_FALSE(kelIsDungeonWindowLoaded());
    EXPECT_TRUE(frmCityMain.isLoaded());
}

TEST_F(DungeonWindow, TimersWaitWhilePausedMinimizedOrAQuestionIsOpen) {
    window();
    bool busy = false;
    // The combat timer switches itself off in town, unless it must wait.
    member(0).DungeonLevel = 0;
    for (bool* flag : {&gbPaused, &gbMinimized}) {
        *flag = true;
        window().timCombat.setEnabled(true);
        // With the leader in town a tick that runs switches the timer off, so a timer still on
        // shows that the tick was held back.
        kelmazCombatTick(busy);
        EXPECT_TRUE(window().timCombat.Enabled());
        *flag = false;
    }
    {
        // The question counts as open for as long as this object lives, and the inner block closes
        // it before the next tick.
        vb::ModalScope question;
        kelmazCombatTick(busy);
        EXPECT_TRUE(window().timCombat.Enabled());
    }
    busy = true;
    kelmazCombatTick(busy);
    EXPECT_TRUE(window().timCombat.Enabled()) << "a tick while the last one runs is refused";
    busy = false;
    // The same call with nothing in its way does switch the timer off, so the earlier ticks were
    // held back by the flags and the question alone.
    kelmazCombatTick(busy);
    EXPECT_FALSE(window().timCombat.Enabled());

    // The ailment tick: poison (strength 10, no constitution) takes 20 hits only when the tick may run.
    member(0).DungeonLevel = 1;
    // The leader is back in the maze, so level 1 is loaded before the ailment ticks run.
    ASSERT_TRUE(kelmazLoadLevel(0));
    member(0).Hits = 50;
    member(0).Conditions(0) = 10;
    {
        vb::ModalScope question;
        kelmazAilmentTick(busy);
    }
    gbPaused = true;
    kelmazAilmentTick(busy);
    gbPaused = false;
    EXPECT_EQ(member(0).Hits, 50);
    kelmazAilmentTick(busy);
    // The tick has to clear the flag when it ends, or the next one would be refused.
    EXPECT_FALSE(busy);
    // Only the third tick counts, 50 - 20 = 30; the two held back left Hits at 50.
    EXPECT_EQ(member(0).Hits, 30);
    EXPECT_EQ(errorLog(), "");
}

}  // namespace
}  // namespace keldar::test
