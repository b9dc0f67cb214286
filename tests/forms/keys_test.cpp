// Keys as the game's windows see them: with key preview the form's KeyDown comes first and can
// swallow the key by setting KeyCode to 0 (the character still reaches KeyPress, as in Visual
// Basic); KeyAscii 0 drops a character; Enter and Esc belong to the Default and Cancel buttons.
#include <QApplication>
#include <QLineEdit>

#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

std::vector<std::string> gKeys;

const vb::FormDesign kDesign = vb::childForm("frmKeys", "Keys", 4000, 2000)
                                   .keyPreviewOn()
                                   .controls({
                                       vb::textBox("txtName", 100, 100, 3000, 315),
                                       vb::button("cmdOK", 100, 600, 1200, 375, "&OK").isDefault(),
                                   });
class frmKeysForm : public vb::Form {
public:
    frmKeysForm() : vb::Form(kDesign) {
        txtName.KeyDown = [](vb::Integer& KeyCode, vb::Integer& Shift) {
            gKeys.push_back("txt KeyDown " + std::to_string(KeyCode) + "," + std::to_string(Shift));
            if (KeyCode == vb::vbKeyReturn) KeyCode = 0;
        };
        txtName.KeyPress = [](vb::Integer& KeyAscii) {
            gKeys.push_back("txt KeyPress " + std::to_string(KeyAscii));
            if (KeyAscii == '"') KeyAscii = 0;                       // dropped
            if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii -= 32;  // made upper case
            if (KeyAscii == vb::vbKeyReturn) {
                gKeys.push_back("enter acts");
                KeyAscii = 0;
            }
        };
        cmdOK.Click = [] { gKeys.push_back("cmdOK_Click"); };
    }
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override {
        gKeys.push_back("Form KeyDown " + std::to_string(KeyCode) + "," + std::to_string(Shift));
        // The game's key handler takes F-keys and letters with Alt.
        if ((KeyCode >= vb::vbKeyF1 && KeyCode <= vb::vbKeyF12) || KeyCode == 'Q') {
            KeyCode = 0;
            Shift = 0;
        }
    }
    vb::TextBox txtName{this, "txtName"};
    vb::CommandButton cmdOK{this, "cmdOK"};
};
vb::DefaultForm<frmKeysForm> frmKeys;

using Log = std::vector<std::string>;

TEST_F(FormsTest, KeyPreviewSeesKeysFirstAndSwallowsThem) {
    auto& f = *frmKeys;
    gKeys.clear();
    vb::testing::key(f.txtName, vb::vbKeyF3, vb::vbShiftMask);
    vb::testing::key(f.txtName, 'A', 0, "a");
    vb::testing::key(f.txtName, 'Q', 0, "q");  // KeyDown swallowed by the form, the character still comes
    vb::testing::key(f.txtName, 222, vb::vbShiftMask, "\"");
    EXPECT_EQ(gKeys, (Log{"Form KeyDown 114,1", "Form KeyDown 65,0", "txt KeyDown 65,0", "txt KeyPress 97",
                          "Form KeyDown 81,0", "txt KeyPress 113", "Form KeyDown 222,1", "txt KeyDown 222,1",
                          "txt KeyPress 34"}));
    EXPECT_EQ(f.txtName.Text(), "AQ");
}

TEST_F(FormsTest, EnterGoesToTheDefaultButtonUnlessItIsDisabled) {
    auto& f = *frmKeys;
    gKeys.clear();
    vb::testing::key(f.txtName, vb::vbKeyReturn);
    EXPECT_EQ(gKeys, (Log{"cmdOK_Click"}));
    gKeys.clear();
    f.cmdOK.setEnabled(false);
    vb::testing::key(f.txtName, vb::vbKeyReturn);
    EXPECT_EQ(gKeys, (Log{"Form KeyDown 13,0", "txt KeyDown 13,0", "txt KeyPress 13", "enter acts"}));
}

TEST_F(FormsTest, SendKeysTypesIntoTheFocusedWindowOfTheProgram) {
    auto& f = *frmKeys;
    f.txtName.SetFocus();
    vb::testing::flush();  // the window system activates the window
    ASSERT_EQ(QApplication::focusWidget(), f.txtName.widget());
    gKeys.clear();
    vb::SendKeys("ab{F2}+(c)~");
    EXPECT_EQ(f.txtName.Text(), "");  // posted: nothing arrives before the events run
    vb::testing::flush();
    EXPECT_EQ(f.txtName.Text(), "ABC");
    EXPECT_EQ(gKeys, (Log{"Form KeyDown 65,0", "txt KeyDown 65,0", "txt KeyPress 97", "Form KeyDown 66,0",
                          "txt KeyDown 66,0", "txt KeyPress 98", "Form KeyDown 113,0", "Form KeyDown 67,1",
                          "txt KeyDown 67,1", "txt KeyPress 67", "cmdOK_Click"}));
}

}  // namespace
