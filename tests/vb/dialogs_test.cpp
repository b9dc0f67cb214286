// Message boxes without any window system: the default button of each style, the program's title
// on a box without one, the boxes counted as open while they are asked, scripted answers in order,
// and the error stream when no driver is installed.
#include <gtest/gtest.h>

#include <memory>

#include "platform/vb/dialogs.h"
#include "platform/vb/program.h"

namespace {

class BoxesTest : public ::testing::Test {
protected:
    void SetUp() override { vb::setDialogDriver(boxes); }
    void TearDown() override { vb::setDialogDriver(nullptr); }
    std::shared_ptr<vb::ScriptedBoxes> boxes = std::make_shared<vb::ScriptedBoxes>();
};

TEST_F(BoxesTest, AnUnansweredBoxGivesTheButtonItsStyleMakesTheDefault) {
    struct Case {
        int buttons;
        int answer;
    };
    const Case cases[] = {
        {vb::vbOKOnly, vb::vbOK},
        {vb::vbOKOnly | vb::vbDefaultButton2, vb::vbOK},
        {vb::vbOKCancel, vb::vbOK},
        {vb::vbOKCancel | vb::vbDefaultButton2, vb::vbCancel},
        {vb::vbAbortRetryIgnore | vb::vbCritical, vb::vbAbort},
        {vb::vbAbortRetryIgnore | vb::vbDefaultButton3, vb::vbIgnore},
        {vb::vbYesNoCancel | vb::vbDefaultButton3, vb::vbCancel},
        {vb::vbYesNo | vb::vbQuestion, vb::vbYes},
        {vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, vb::vbNo},
        {vb::vbRetryCancel | vb::vbExclamation | vb::vbDefaultButton2, vb::vbCancel},
        {6, vb::vbOK},                       // no such button set: OK alone
        {vb::vbYesNo | 3 * 256, vb::vbYes},  // no such default: the first button
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vb::defaultAnswer(c.buttons), c.answer) << c.buttons;
        EXPECT_EQ(vb::MsgBox("Well?", c.buttons, "Ask"), c.answer) << c.buttons;
    }
    ASSERT_EQ(boxes->shown.size(), std::size(cases));
    EXPECT_EQ(boxes->shown[8].buttonSet(), vb::vbYesNo);
    EXPECT_EQ(boxes->shown[8].icon(), vb::vbQuestion);
}

TEST_F(BoxesTest, ScriptedAnswersComeInOrderWhileTheBoxCountsAsOpen) {
    std::vector<bool> openWhileShown;
    boxes->onShow = [&](const vb::ShownBox&) { openWhileShown.push_back(vb::ModalOpen()); };
    boxes->answer(vb::vbNo);
    boxes->answerText("Gorm");
    EXPECT_EQ(vb::MsgBox("Leave the party?", vb::vbYesNo), vb::vbNo);
    EXPECT_EQ(vb::MsgBox("Leave the party?", vb::vbYesNo), vb::vbYes);
    EXPECT_EQ(vb::InputBox("Name?", "Create", "Nobody"), "Gorm");
    EXPECT_EQ(vb::InputBox("Name?", "Create", "Nobody"), "Nobody");
    vb::Beep();
    EXPECT_FALSE(vb::ModalOpen());
    EXPECT_EQ(openWhileShown, (std::vector<bool>{true, true, true, true, false}));
    ASSERT_EQ(boxes->shown.size(), 5u);
    // A box without a title shows the program's.
    EXPECT_EQ(boxes->shown[0].title, vb::App::Title());
    EXPECT_EQ(boxes->shown[2].kind, "InputBox");
    EXPECT_EQ(boxes->shown[2].title, "Create");
    EXPECT_EQ(boxes->shown[2].defaultText, "Nobody");
    EXPECT_EQ(boxes->beeps(), 1);

    // Forgotten answers are not given to later boxes.
    boxes->answer(vb::vbNo);
    boxes->clear();
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(vb::MsgBox("Again?", vb::vbYesNo), vb::vbYes);
}

TEST(Boxes, WithoutADriverTheBoxGoesToTheErrorStreamAndTheDefaultAnswers) {
    vb::setDialogDriver(nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(vb::MsgBox("Exit Keldar?", vb::vbYesNo | vb::vbDefaultButton2, "EXIT"), vb::vbNo);
    EXPECT_EQ(vb::InputBox("Name?", "", "Nobody"), "Nobody");
    vb::Beep();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[EXIT] Exit Keldar?\n[" + vb::App::Title() + "] Name?\n");
}

}  // namespace
