// The options window as the player meets it: shown modally, with the real boxes and dialogs over
// it, answered by keys. A key meant for a box once went to the window below it, whose OK or Cancel
// then closed the window under the box that was still open.
#include <gmock/gmock.h>

#include "tests/options/options_fixture.h"

namespace keldar::test {
namespace {

using ::testing::ElementsAre;

// The real dialogs, with the title of every box and modal window noted.
class NotedDialogs : public vb::WindowDialogDriver {
public:
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override {
        titles.push_back(title);
        return real->msgBox(prompt, buttons, title);
    }
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& text) override {
        titles.push_back(title);
        return real->inputBox(prompt, title, text);
    }
    void showModal(vb::Form& form) override {
        titles.push_back(form.Caption());
        real->showModal(form);
    }
    bool chooseFont(const std::string& title, long flags, vb::FontChoice& font) override {
        titles.push_back(title);
        return real->chooseFont(title, flags, font);
    }
    std::shared_ptr<vb::WindowDialogDriver> real = vb::windowDialogs();
    std::vector<std::string> titles;
};

class OptionsKeysTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        vb::setDialogDriver(noted);
    }
    // Shows the window modally, as the main menu does, while the player plays the script.
    void play(vb::testing::ModalScript& player) {
        frmOptions->Show(vb::vbModal);
        EXPECT_EQ(player.failure(), "");
        EXPECT_TRUE(player.finished());
        EXPECT_FALSE(frmOptions.isLoaded());
    }
    std::shared_ptr<NotedDialogs> noted = std::make_shared<NotedDialogs>();
};

using vb::testing::keyToActiveWindow;

TEST_F(OptionsKeysTest, ReturnAnswersTheBackupQuestionAndEscapeThePicker) {
    startSound();
    bool loadedUnderPicker = false;
    vb::testing::ModalScript player;
    player.when("Options", [] { vb::testing::click(frmOptions->cmdCommand(1)); })
        .when("Backup files", [] { keyToActiveWindow(vb::vbKeyReturn); })
        .when("Select Backup Directory",
              [&] {
                  loadedUnderPicker = frmOptions.isLoaded() && frmOptions->Visible();
                  keyToActiveWindow(vb::vbKeyEscape);
              })
        .when("Options", [] { keyToActiveWindow(vb::vbKeyEscape); });
    play(player);
    EXPECT_TRUE(loadedUnderPicker);
    EXPECT_THAT(noted->titles, ElementsAre("Options", "Backup files", "Select Backup Directory"));
    EXPECT_EQ(store(), "");  // left by Cancel
}

TEST_F(OptionsKeysTest, EscapeClosesTheFontChooserOnly) {
    startSound();
    std::string shownAfter;
    vb::testing::ModalScript player;
    player.when("Options", [] { vb::testing::click(frmOptions->cmdCommand(4)); })
        .when("Set Proportional Font", [] { keyToActiveWindow(vb::vbKeyEscape); })
        .when("Options", [&] {
            shownAfter = frmOptions->lblLabel(2).Caption();
            keyToActiveWindow(vb::vbKeyReturn);  // OK
        });
    play(player);
    EXPECT_EQ(shownAfter, "Courier New (9)");
    EXPECT_EQ(gsProFont, "Courier New");
    EXPECT_EQ(setting("NoMusic"), "False");  // written by OK
}

TEST_F(OptionsKeysTest, MusicOnWithoutSoundShowsOneBox) {
    gbNoMusic = gbNoFX = true;
    rec->hardware = dws::DetectResult{};  // no digital playback
    vb::testing::ModalScript player;
    player.when("Options", [] { vb::testing::click(frmOptions->chkCheck(1)); })
        .when("Sound Toolkit Error", [] { keyToActiveWindow(vb::vbKeyReturn); })
        .when("Options", [] { keyToActiveWindow(vb::vbKeyEscape); });
    play(player);
    EXPECT_THAT(noted->titles, ElementsAre("Options", "Sound Toolkit Error"));
    EXPECT_TRUE(gbNoMusic && gbNoFX);
}

}  // namespace
}  // namespace keldar::test
