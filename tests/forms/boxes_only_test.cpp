// Windows under a driver of boxes alone (what the rules' tools and tests install): a modal form is
// hidden at once and its caller goes on, a pop-up menu chooses nothing and the font chooser is
// cancelled, while the boxes asked on the way still reach that driver.
#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

std::vector<std::string> gClicks;

const vb::FormDesign kPanel = vb::form("frmPanel", "Panel", 3000, 1200)
                                  .controls({
                                      vb::commonDialog("dlgFont"),
                                      vb::menu("PanelMenu", "PanelMenu").hidden(),
                                      vb::menu("PanelMenuSub", "&Equip").index(0).in("PanelMenu"),
                                  });
class frmPanelForm : public vb::Form {
public:
    frmPanelForm() : vb::Form(kPanel) {
        PanelMenuSub.Click = [](vb::Integer Index) { gClicks.push_back("PanelMenuSub " + std::to_string(Index)); };
    }
    void Form_Load() override { gClicks.push_back(vb::MsgBox("Loaded?", vb::vbYesNo) == vb::vbNo ? "no" : "yes"); }
    vb::CommonDialog dlgFont{this, "dlgFont"};
    vb::Menu PanelMenu{this, "PanelMenu"};
    vb::ControlArray<vb::Menu> PanelMenuSub{this, "PanelMenuSub"};
};
vb::DefaultForm<frmPanelForm> frmPanel;

TEST_F(FormsTest, UnderADriverOfBoxesAloneWindowsCloseAtOnceAndBoxesStillAsk) {
    auto boxes = std::make_shared<vb::ScriptedBoxes>();
    vb::setDialogDriver(boxes);
    boxes->answer(vb::vbNo);
    gClicks.clear();

    frmPanel->Show(vb::vbModal);
    EXPECT_FALSE(frmPanel->Visible());
    EXPECT_FALSE(vb::ModalOpen());

    frmPanel->PopupMenu(frmPanel->PanelMenu);
    auto& d = frmPanel->dlgFont;
    d.setFlags(vb::cdlCFScreenFonts);
    d.setCancelError(true);
    try {
        d.ShowFont();
        ADD_FAILURE() << "the font chooser was not cancelled";
    } catch (const vb::Error& e) { EXPECT_EQ(e.Number, vb::cdlCancel); }

    EXPECT_EQ(gClicks, std::vector<std::string>{"no"});
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].kind, "MsgBox");
    EXPECT_EQ(boxes->shown[0].prompt, "Loaded?");
    EXPECT_TRUE(dialogs->shown.empty());
}

}  // namespace
