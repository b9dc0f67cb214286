/*
 * Shows an MDI frame and checks the text, clicks and size of its child window. The forms are
 * reached through default instances. The child gets no Show of its own: its first use after the
 * frame is shown loads it, and it comes up visible. Later uses reach the same window until it is
 * unloaded.
 */
#include "tests/forms/forms_fixture.h"

namespace {

const vb::FormDesign kFrame = vb::mdiForm("frmTestFrame", "Test Frame");
class frmTestFrameForm : public vb::MDIForm {
public:
    frmTestFrameForm() : vb::MDIForm(kFrame) {}
};
vb::DefaultForm<frmTestFrameForm> frmTestFrame;

const vb::FormDesign kChild = vb::childForm("frmChild", "Child", 3000, 2000)
                                  .fixedSingle()
                                  .controls({
                                      vb::label("lblA", 120, 120, 1500, 255, "Hello"),
                                      vb::button("cmdOK", 120, 600, 1200, 375, "&OK"),
                                  });
class frmChildForm : public vb::Form {
public:
    frmChildForm() : vb::Form(kChild) { cmdOK.Click = [this] { clicks++; }; }
    vb::Label lblA{this, "lblA"};
    vb::CommandButton cmdOK{this, "cmdOK"};
    int clicks = 0;
};
vb::DefaultForm<frmChildForm> frmChild;

using keldar::test::FormsTest;

TEST_F(FormsTest, Smoke) {
    frmTestFrame->Show();
    EXPECT_EQ(frmChild->lblA.Caption(), "Hello");
    EXPECT_TRUE(frmChild->Visible());
    vb::testing::click(frmChild->cmdOK);
    EXPECT_EQ(frmChild->clicks, 1);
    EXPECT_EQ(frmChild->Width(), 3000 + 8 * 15);
    // 2000 / 15 leaves 133 whole pixels; the caption takes 19 more and the two borders 4 each, so
    // (133 + 27) * 15 = 2400 twips.
    EXPECT_EQ(frmChild->Height(), (133 + 27) * 15);
    EXPECT_EQ(frmChild->ScaleWidth(), 3000);
    EXPECT_EQ(frmChild->ScaleHeight(), 133 * 15);
    QImage img = vb::testing::grab(*frmTestFrame);
    img.save("/tmp/forms_smoke.png");
    vb::Unload(*frmChild);
    EXPECT_FALSE(frmChild.isLoaded());
}

}  // namespace
