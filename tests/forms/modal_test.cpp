// A modal form: the caller waits until the form is hidden, then reads its answer; meanwhile the
// timers of the other windows keep running. Through the scripted driver nothing waits at all.
#include <QTimer>

#include "tests/forms/forms_fixture.h"

namespace {

using keldar::test::FormsTest;

const vb::FormDesign kAsk = vb::form("frmAsk", "Question", 3000, 1200)
                                .fixedDialog()
                                .controls({
                                    vb::textBox("txtAnswer", 100, 100, 2800, 315),
                                    vb::button("cmdOK", 100, 600, 1200, 375, "&OK").isDefault(),
                                    vb::button("cmdCancel", 1500, 600, 1200, 375, "&Cancel").isCancel(),
                                });
class frmAskForm : public vb::Form {
public:
    frmAskForm() : vb::Form(kAsk) {
        cmdOK.Click = [this] {
            setTag(txtAnswer.Text());
            Hide();
        };
        cmdCancel.Click = [this] {
            setTag("-1");
            Hide();
        };
    }
    vb::TextBox txtAnswer{this, "txtAnswer"};
    vb::CommandButton cmdOK{this, "cmdOK"};
    vb::CommandButton cmdCancel{this, "cmdCancel"};
};
vb::DefaultForm<frmAskForm> frmAsk;

// The question as a caller asks it: show modally, read the Tag once hidden, unload.
std::string ask() {
    frmAsk->setTag("PASSWORD");
    frmAsk->Show(vb::vbModal);
    std::string answer = frmAsk->Tag();
    vb::Unload(*frmAsk);
    return answer;
}

const vb::FormDesign kTicker = vb::childForm("frmTicker", "Ticker", 2000, 1000).controls({vb::timer("timTick", 500)});
class frmTickerForm : public vb::Form {
public:
    frmTickerForm() : vb::Form(kTicker) {
        timTick.Tick = [this] {
            ++ticks;
            if (ticks == 3 && frmAsk.isLoaded()) frmAsk->cmdOK.setValue(true);
        };
    }
    vb::TimerControl timTick{this, "timTick"};
    int ticks = 0;
};
vb::DefaultForm<frmTickerForm> frmTicker;

TEST_F(FormsTest, AScriptedModalFormIsAnsweredWhileShown) {
    dialogs->onModal("frmAsk", [](vb::Form& f) {
        auto& ask = static_cast<frmAskForm&>(f);
        EXPECT_TRUE(ask.Visible());
        EXPECT_EQ(ask.Tag(), "PASSWORD");
        vb::testing::type(ask.txtAnswer, "Gorm");
        vb::testing::key(ask.txtAnswer, vb::vbKeyReturn);  // Enter clicks the default button
    });
    EXPECT_EQ(ask(), "Gorm");
    dialogs->onModal("frmAsk",
                     [](vb::Form& f) { vb::testing::key(static_cast<frmAskForm&>(f).txtAnswer, vb::vbKeyEscape); });
    EXPECT_EQ(ask(), "-1");
    // Without a script the form is hidden at once and the caller goes on.
    EXPECT_EQ(ask(), "PASSWORD");
    ASSERT_EQ(dialogs->shown.size(), 3u);
    EXPECT_EQ(dialogs->shown[0].kind, "Form");
    EXPECT_EQ(dialogs->shown[0].prompt, "frmAsk");
    EXPECT_EQ(dialogs->shown[0].title, "Question");
}

TEST_F(FormsTest, TheWindowModalLoopRunsOtherTimersUntilHide) {
    vb::clock::setManual(vb::DateSerial(1997, 6, 28));
    vb::setDialogDriver(vb::windowDialogs());
    frmTicker->Show();
    // Inside the nested loop, time moves on: the ticker's timer fires and ends the question.
    QTimer::singleShot(0, [] { vb::clock::advanceMs(2000); });
    EXPECT_EQ(ask(), "");  // answered on the third tick; the clock ran on to its fourth
    EXPECT_EQ(frmTicker->ticks, 4);
    EXPECT_FALSE(frmAsk.isLoaded());
    vb::clock::advanceMs(1000);  // the ticker goes on after the question
    EXPECT_EQ(frmTicker->ticks, 6);
    vb::Unload(*frmTicker);
    vb::clock::advanceMs(1000);  // an unloaded form's timer is stopped
    EXPECT_EQ(vb::clock::manualTimerCount(), 0);
}

}  // namespace

namespace {

using keldar::test::FormsTest;

// A window whose button asks a question, and whose owner may close it meanwhile (a timer of
// another window, an answer elsewhere).
const vb::FormDesign kAsker = vb::form("frmAsker", "Asker", 3000, 1200)
                                  .fixedDialog()
                                  .controls({
                                      vb::button("cmdAsk", 100, 600, 1200, 375, "&Ask").index(0),
                                      vb::button("cmdOK", 1500, 600, 1200, 375, "&OK").isDefault(),
                                  });
// What the handler saw (kept outside the window, which goes when it is closed).
int gAnswer = 0;
std::string gCaptionAfter;

class frmAskerForm : public vb::Form {
public:
    frmAskerForm() : vb::Form(kAsker) {
        cmdAsk.Click = [this](vb::Integer index) {
            vb::CommandButton& me = cmdAsk(index);
            gAnswer = vb::MsgBox("Proceed?", vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2, "Asking");
            gCaptionAfter = me.Caption();  // the handler's own control, after the box
        };
        cmdOK.Click = [this] { vb::Unload(*this); };
    }
    vb::ControlArray<vb::CommandButton> cmdAsk{this, "cmdAsk"};
    vb::CommandButton cmdOK{this, "cmdOK"};
};
vb::DefaultForm<frmAskerForm> frmAsker;

TEST_F(FormsTest, KeysInARealBoxStayInTheBoxAndAWindowClosedUnderItGoesOnceItCloses) {
    vb::setDialogDriver(vb::windowDialogs());
    frmAskerForm& f = *frmAsker;
    f.Show();
    bool loadedAfterReturn = false;
    vb::testing::ModalScript player;
    // Return answers the box, not the window's default button below it.
    player.when("Asking", [] { vb::testing::keyToActiveWindow(vb::vbKeyReturn); });
    vb::testing::click(f.cmdAsk(0));
    loadedAfterReturn = frmAsker.isLoaded();
    EXPECT_EQ(gAnswer, vb::vbNo);
    // The window is closed while its handler waits in the box: the handler still has its controls.
    player.when("Asking", [] {
        vb::Unload(*frmAsker);
        vb::testing::keyToActiveWindow(vb::vbKeyReturn);
    });
    gCaptionAfter.clear();
    vb::testing::click(f.cmdAsk(0));
    EXPECT_EQ(player.failure(), "");
    EXPECT_TRUE(loadedAfterReturn);
    EXPECT_FALSE(frmAsker.isLoaded());
    EXPECT_EQ(gAnswer, vb::vbNo);
    EXPECT_EQ(gCaptionAfter, "&Ask");
}

}  // namespace
