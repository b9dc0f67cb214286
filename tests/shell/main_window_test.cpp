// The main window: its caption, holders, pop-up menus and system menu; minimizing pauses sound
// until it is maximized again.
#include "platform/win32/user32.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "shell/sound_library.h"
#include "shell/subclassing.h"
#include "shell/window_layout.h"
#include "startup/screen_state.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using Items = std::vector<std::string>;

class MainWindow : public test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        notFirstRun();
        frmMain->Show();
        vb::testing::flush();
    }
    Items popup(vb::Menu& menu) {
        frmMain->PopupMenu(menu);
        return dialogs->shown.back().items;
    }
};

TEST_F(MainWindow, TheFrameHoldsItsPicturesMenusAndTimer) {
    frmMainForm& m = *frmMain;
    EXPECT_EQ(m.Caption(), "K E L D A R  I I (0.97b)");
    EXPECT_EQ(m.WindowState(), vb::vbMaximized);
    EXPECT_TRUE(m.picTile.exists(1));
    EXPECT_TRUE(m.picTile.exists(2));
    EXPECT_FALSE(m.picToolbar.Visible());
    EXPECT_EQ(m.timMusic.Interval(), 10000);
    EXPECT_GT(giMainWidth, 0);
    // The system menu has lost Close, and with it the caption's close button.
    const auto commands = win32::systemMenuCommands(win32::GetSystemMenu(m.hWnd(), 0));
    EXPECT_EQ(std::count(commands.begin(), commands.end(), win32::SC_CLOSE), 0);

    EXPECT_EQ(popup(m.ItemMenu),
              (Items{"&Equip", "&Use", "&Drop", "&Info", "-", "Only show &Picture", "Only Show &Label"}));
    EXPECT_EQ(popup(m.BaseItemMenu),
              (Items{"&Arrange Items", "&Arrange Items/&General Arrange", "&Arrange Items/Arrange &Equipped",
                     "&Arrange Items/Arrange &Unequipped", "&Arrange Items/Arrange &Unidentified", "&Arrange Items/-",
                     "&Arrange Items/Arrange at &Bottom", "&Arrange Items/Arrange &Vertically",
                     "P&icture and Label for All", "&Picture for All", "&Label for All"}));
    EXPECT_EQ(popup(m.PartyWindowMenu), (Items{"&Switch To", "&Options", "&Leave"}));
    EXPECT_EQ(popup(m.AutomapWindowMenu), (Items{"&Refresh Level", "&Annotate Square...", "Read A&nnotation",
                                                 "&Edit Annotation...", "&Delete Annotation"}));
    // The battle-information entries start marked; a click turns one off and on again.
    dialogs->chooseMenuItem("&Battle Information/&Companion Battle Info");
    EXPECT_EQ(popup(m.CombatWindowMenu), (Items{"&Battle Information", "&Battle Information/[x] &Companion Battle Info",
                                                "&Battle Information/[x] &All Characters Battle Info",
                                                "&Battle Information/[x] Clear with &Encounter", "&Clear Window"}));
    EXPECT_FALSE(m.CombatWindowSub(0).Checked());
    dialogs->chooseMenuItem("Only show &Picture");
    popup(m.ItemMenu);
    EXPECT_TRUE(m.ItemMenuSub(5).Checked());
    dialogs->chooseMenuItem("&Arrange Items/Arrange at &Bottom");
    popup(m.BaseItemMenu);
    EXPECT_TRUE(m.BaseItemMenuSub(5).Checked());
}

TEST_F(MainWindow, TheItemMenuDropsOnlyWhatMayGoAndSetsTheSlotsDisplay) {
    frmMainForm& m = *frmMain;
    Character& c = gudtCharacters(0);
    c.Items(3).Item = 5;
    c.Items(3).Equipped = 1;
    c.Items(3).Cursed = 1;
    c.Items(40).Item = 5;
    auto choose = [&](const std::string& slot, const std::string& entry) {
        m.ItemMenu.setTag(slot);
        dialogs->chooseMenuItem(entry);
        frmMain->PopupMenu(m.ItemMenu);
    };
    dialogs->clear();
    // Slot 0, slot 40 and an empty slot are never dropped; nothing is asked.
    for (const char* slot : {"0", "40", "4"}) choose(slot, "&Drop");
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{}));
    // An equipped cursed item is asked about, then refused with a beep.
    dialogs->answer(vb::vbYes);
    choose("3", "&Drop");
    ASSERT_EQ(shownBoxes().size(), 1u);
    EXPECT_EQ(shownBoxes()[0].rfind("DROP ITEM|Drop the ", 0), 0u) << shownBoxes()[0];
    for (const auto& b : dialogs->shown) {
        if (b.kind == "MsgBox") { EXPECT_EQ(b.buttons, vb::vbQuestion | vb::vbYesNo); }
    }
    EXPECT_EQ(dialogs->beeps(), 1);

    // "Only show Picture" and "Only Show Label" set the slot's display mode by their new mark.
    choose("7", "Only show &Picture");
    EXPECT_EQ(c.Items(7).Display, 1);
    choose("7", "Only show &Picture");
    EXPECT_EQ(c.Items(7).Display, 0);
    choose("7", "Only Show &Label");
    EXPECT_EQ(c.Items(7).Display, 2);
    // "Picture for All" and the others set slots 0 to 39 of the carried items.
    dialogs->chooseMenuItem("&Picture for All");
    frmMain->PopupMenu(m.BaseItemMenu);
    for (long s = 0; s <= 39; ++s) EXPECT_EQ(c.Items(s).Display, 1) << s;
    EXPECT_EQ(c.Items(40).Display, 0);
    EXPECT_EQ(c.BankItems(0).Display, 0) << "the bank's slots are not the carried ones";
}

TEST_F(MainWindow, MinimizingStopsSoundAndMaximizingStartsItAgain) {
    gbNoFX = false;
    kelInitializeSound();
    ASSERT_TRUE(gbSoundStarted);
    frmMain->setWindowState(vb::vbMinimized);
    vb::testing::flush();
    EXPECT_TRUE(gbMinimized);
    EXPECT_FALSE(gbSoundStarted);
    vb::Unload(*frmMenu);
    frmMain->setWindowState(vb::vbMaximized);
    vb::testing::flush();
    EXPECT_FALSE(gbMinimized);
    EXPECT_TRUE(gbSoundStarted);
    EXPECT_TRUE(frmMenu.isLoaded()) << "the menu comes back when no game runs";
    kelKillSound();
}

TEST_F(MainWindow, TheMusicTimerLeavesAStoppedLibraryAlone) {
    // Music on, but the library failed to start (or the box telling so is still open).
    gbNoMusic = false;
    kelKillSound();
    dialogs->shown.clear();
    frmMain->timMusic_Timer();
    frmMain->timMusic_Timer();
    EXPECT_TRUE(dialogs->shown.empty()) << dialogs->shown.front().prompt;
}

// A child window opened first brings up a frame of its own; the main window loaded after it is
// still painted with its own palette picture as the tile, and no error box shows.
using MainWindowAfterAChild = test::MenuTest;

TEST_F(MainWindowAfterAChild, ItsClientIsTiledWithItsOwnPalettePicture) {
    notFirstRun();
    frmMenu.get();
    frmMain->Show();
    vb::testing::flush();
    frmMainForm& m = *frmMain;
    ASSERT_NE(vb::theMDIForm(), &m);
    QImage& background = m.clientSurface().image;
    background.fill(Qt::magenta);
    win32::SendMessageA(m.clientHWnd(), win32::WM_PAINT, 0, 0);
    EXPECT_EQ(shownBoxes(), std::vector<std::string>{});
    EXPECT_FALSE(mbSubclassFailed);
    const QImage& tile = m.picPalette.surface().image;
    ASSERT_FALSE(tile.isNull());
    for (QPoint p : {QPoint(3, 3), QPoint(tile.width() + 7, tile.height() + 5)})
        EXPECT_EQ(background.pixel(p), tile.pixel(p.x() % tile.width(), p.y() % tile.height()))
            << p.x() << "," << p.y();
}

}  // namespace
}  // namespace keldar
