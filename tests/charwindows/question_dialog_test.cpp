#include "charwindows/frmInteract.h"
#include "charwindows/question_dialog.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using test::MenuTest;

TEST_F(MenuTest, PasswordDebug) {
    dialogs->onModal("frmInteract", [](vb::Form& f) {
        auto& q = static_cast<frmInteractForm&>(f);
        vb::testing::type(q.txtQuestion, "abc");
        vb::testing::click(q.cmdOK);
    });
    QuestionAnswer a = kelAsk("ENTER PASSWORD", "Please enter Password", "", "PASSWORD");
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.text, "abc");
}

}  // namespace
}  // namespace keldar
