// Pop-up menus of the main window: shown at the pointer, they return once closed, after the chosen
// entry's Click; entries carry check marks, visibility, enabled states and the menu its Tag.
#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

// The click handlers append to this log and each test adds or compares lines, so the order of
// entries proves when a Click ran. A test queues a choice on the scripted dialogs first, because
// PopupMenu opens the menu, plays the choice and returns within one call. The log outlives a test,
// so each test clears it before opening a menu.
std::vector<std::string> gMenu;

// Entries with one name form a control array told apart by index, and indexes may have gaps:
// BaseItemMenuSub has only 0 and 6. A submenu entry names its parent by array name and index.
const vb::FormDesign kMain =
    vb::mdiForm("frmMain", "K E L D A R  I I (0.97b)")
        .controls({
            vb::menu("ItemMenu", "ItemMenu").hidden(),
            vb::menu("ItemMenuSub", "&Equip").index(0).in("ItemMenu"),
            vb::menu("ItemMenuSub", "&Use").index(1).in("ItemMenu"),
            vb::menu("ItemMenuSub", "&Drop").index(2).in("ItemMenu"),
            vb::menu("ItemMenuSub", "&Info").index(3).in("ItemMenu"),
            vb::menu("ItemMenuSub", "-").index(4).in("ItemMenu"),
            vb::menu("ItemMenuSub", "Only show &Picture").index(5).in("ItemMenu"),
            vb::menu("ItemMenuSub", "Only Show &Label").index(6).in("ItemMenu"),
            vb::menu("BaseItemMenu", "BaseItemMenu").hidden(),
            vb::menu("BaseItemMenuBase", "&Arrange Items").index(0).in("BaseItemMenu"),
            vb::menu("BaseItemMenuSub", "&General Arrange").index(0).in("BaseItemMenuBase", 0),
            vb::menu("BaseItemMenuSub", "Arrange &Vertically").index(6).in("BaseItemMenuBase", 0),
            vb::menu("BaseItemMenuBase", "&Picture for All").index(2).in("BaseItemMenu"),
        });
class frmMainForm : public vb::MDIForm {
public:
    frmMainForm() : vb::MDIForm(kMain) {
        ItemMenuSub.Click = [this](vb::Integer Index) {
            // The Tag is read at the moment of the click, so it must be set before the menu opens.
            gMenu.push_back("ItemMenuSub_Click " + std::to_string(Index) + " slot " + ItemMenu.Tag());
            if (Index == 5) ItemMenuSub(5).setChecked(!ItemMenuSub(5).Checked());
        };
        BaseItemMenuSub.Click = [this](vb::Integer Index) {
            gMenu.push_back("BaseItemMenuSub_Click " + std::to_string(Index));
            BaseItemMenuSub(Index).setChecked(!BaseItemMenuSub(Index).Checked());
        };
    }
    vb::Menu ItemMenu{this, "ItemMenu"};
    vb::ControlArray<vb::Menu> ItemMenuSub{this, "ItemMenuSub"};
    vb::Menu BaseItemMenu{this, "BaseItemMenu"};
    vb::ControlArray<vb::Menu> BaseItemMenuBase{this, "BaseItemMenuBase"};
    vb::ControlArray<vb::Menu> BaseItemMenuSub{this, "BaseItemMenuSub"};
};
vb::DefaultForm<frmMainForm> frmMain;

using Log = std::vector<std::string>;

TEST_F(FormsTest, APopupMenuReturnsAfterTheChosenEntrysClick) {
    auto& m = *frmMain;
    m.Show();
    gMenu.clear();
    m.ItemMenu.setTag("7");
    m.ItemMenuSub(1).setVisible(false);
    m.ItemMenuSub(6).setChecked(true);
    // The script names the entry without its ampersand; the path in the next test keeps them.
    dialogs->chooseMenuItem("Only show Picture");
    m.PopupMenu(m.ItemMenu, vb::vbPopupMenuCenterAlign | vb::vbPopupMenuRightButton);
    gMenu.push_back("after PopupMenu");
    EXPECT_EQ(gMenu, (Log{"ItemMenuSub_Click 5 slot 7", "after PopupMenu"}));
    EXPECT_TRUE(m.ItemMenuSub(5).Checked());
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_EQ(dialogs->shown[0].kind, "PopupMenu");
    EXPECT_EQ(dialogs->shown[0].prompt, "ItemMenu");
    // The list is recorded as the menu opened, before the Click: entry 5 has no mark here although
    // it is checked by now. The hidden "&Use" is left out.
    EXPECT_EQ(dialogs->shown[0].items,
              (Log{"&Equip", "&Drop", "&Info", "-", "Only show &Picture", "[x] Only Show &Label"}));

    // A disabled entry cannot be chosen; no choice closes the menu without a Click.
    m.ItemMenuSub(0).setEnabled(false);
    dialogs->chooseMenuItem("&Equip");
    // The first call meets the disabled choice, the second has no new one; the log keeps its two
    // lines.
    m.PopupMenu(m.ItemMenu);
    m.PopupMenu(m.ItemMenu);
    EXPECT_EQ(gMenu.size(), 2u);
    EXPECT_EQ(dialogs->shown[1].items.front(), "(off) &Equip");
}

TEST_F(FormsTest, ASubmenuEntryIsChosenByItsPath) {
    auto& m = *frmMain;
    gMenu.clear();
    dialogs->chooseMenuItem("&Arrange Items/Arrange &Vertically");
    m.PopupMenu(m.BaseItemMenu);
    EXPECT_EQ(gMenu, (Log{"BaseItemMenuSub_Click 6"}));
    EXPECT_TRUE(m.BaseItemMenuSub(6).Checked());
    // Submenu entries follow their parent in one flat list, each with its full path.
    EXPECT_EQ(dialogs->shown.back().items, (Log{"&Arrange Items", "&Arrange Items/&General Arrange",
                                                "&Arrange Items/Arrange &Vertically", "&Picture for All"}));
    // The parent exists but the entry does not; the error comes from PopupMenu, so a misspelt
    // script cannot pass as a menu closed without a choice.
    dialogs->chooseMenuItem("Arrange Items/No Such Entry");
    EXPECT_THROW(m.PopupMenu(m.BaseItemMenu), vb::Error);
}

}  // namespace
