// The about and credits windows; the credits highlight walks the name lists every two seconds.
#include <set>

#include "shell/frmAbout.h"
#include "shell/frmCredits.h"
#include "shell/frmMain.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

using Names = std::vector<std::string>;

class AboutCredits : public test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        notFirstRun();
        frmMain->Show();
    }
    // An element of a control array gets its index, as in "lblLabel(2)"; the elements share one
    // name and could not be told apart without it.
    static std::string nameOf(const vb::Control& c) {
        return c.Name() + (c.isArrayElement() ? "(" + std::to_string(c.Index()) + ")" : "");
    }
    // The name of the green control. Every other list of names is black as designed, or colour 9
    // (near black, not 0) once it has been green.
    std::string highlighted(frmCreditsForm& f) {
        std::string green;
        // Only controls tagged "C" take part. Each call both finds the green one and checks the
        // colour of the others, and it records the green one so that later calls expect colour 9
        // there. The result is empty when nothing is green.
        for (vb::Control* c : f.Controls()) {
            if (c->Tag() != "C") continue;
            if (c->ForeColor() == vb::QBColor(2)) {
                green = nameOf(*c);
                wasGreen.insert(green);
            } else {
                EXPECT_EQ(c->ForeColor(), wasGreen.count(nameOf(*c)) ? 9 : 0) << nameOf(*c);
            }
        }
        return green;
    }
    // Carries the history from one call of highlighted to the next. It has to be cleared whenever
    // the credits window is loaded anew, since the new labels are black again.
    std::set<std::string> wasGreen;
};

TEST_F(AboutCredits, TheAboutWindowNamesTheVersionAndLeadsToTheCredits) {
    std::string version, caption;
    // The handler runs while the modal window is open, so it must be registered before Show. The
    // texts are copied out because the window is already unloaded when the checks below run.
    dialogs->onModal("frmAbout", [&](vb::Form& f) {
        auto& a = static_cast<frmAboutForm&>(f);
        version = a.lblVersion.Caption();
        caption = a.Caption();
        EXPECT_TRUE(a.cmdInfo.Visible());
        vb::testing::click(a.cmdCredits);
        vb::testing::click(a.cmdOK);
    });
    frmAbout->Show(vb::vbModal);
    EXPECT_EQ(version, "32-bit Version 0.97b (Last Edited 6/28/97)");
    EXPECT_EQ(caption, "About KELDAR");
    EXPECT_FALSE(frmAbout.isLoaded());
    EXPECT_EQ(shownBoxes(), (std::vector<std::string>{"Form|frmAbout", "Form|frmCredits"}));
    EXPECT_EQ(dialogs->shown[1].title, "Keldar 0.97b Credits");
}

TEST_F(AboutCredits, EscapeClosesBothWindowsAndTheCreditsFit) {
    bool creditsClosed = false;
    std::vector<std::string> cut;
    // The click opens the credits modally inside this handler. The handler for the credits
    // therefore runs to its end before Escape reaches the about window.
    dialogs->onModal("frmAbout", [](vb::Form& f) {
        vb::testing::click(static_cast<frmAboutForm&>(f).cmdCredits);
        vb::testing::key(f, vb::vbKeyEscape);
    });
    dialogs->onModal("frmCredits", [&](vb::Form& f) {
        // The creator's line is one pixel lower than its font in the design: only the descenders touch.
        for (const std::string& c : vb::testing::captionsThatDoNotFit(f))
            if (c.rfind("lblLabel(2):", 0) != 0) cut.push_back(c);
        vb::testing::key(f, vb::vbKeyEscape);
        // Read here, right after the key, to show that Escape itself unloads the credits and not
        // the closing of the about window.
        creditsClosed = !frmCredits.isLoaded();
    });
    frmAbout->Show(vb::vbModal);
    EXPECT_TRUE(creditsClosed);
    EXPECT_FALSE(frmAbout.isLoaded());
    EXPECT_EQ(cut, std::vector<std::string>{});
}

TEST_F(AboutCredits, TheHighlightWalksTheNameListsOnTheClock) {
    Names walk;
    auto watch = [this, &walk](vb::Form& f) {
        auto& c = static_cast<frmCreditsForm&>(f);
        walk.push_back(highlighted(c));
        // One reading before the clock moves and eight after it make nine entries. The seven lists
        // take the first seven steps, and the eighth shows the walk returning to its start.
        for (int step = 0; step < 8; ++step) {
            vb::clock::advanceMs(2000);
            walk.push_back(highlighted(c));
        }
    };
    dialogs->onModal("frmCredits", watch);
    frmCredits->Show(vb::vbModal);
    EXPECT_EQ(walk, (Names{"", "lblLabel(2)", "lblMusic", "lblArt", "lblTesters", "lblThanks", "lblHelp",
                           "lblProgrammers", "lblLabel(2)"}));
    EXPECT_FALSE(frmCredits.isLoaded() && frmCredits->Visible());

    // Opened again, the walk starts afresh.
    vb::Unload(*frmCredits);
    walk.clear();
    // The reloaded window has fresh labels, so the old record of green ones would make highlighted
    // expect colour 9 where the label is black.
    wasGreen.clear();
    dialogs->onModal("frmCredits", [this, &walk](vb::Form& f) {
        auto& c = static_cast<frmCreditsForm&>(f);
        // One millisecond short of the interval nothing may be green yet; the next millisecond
        // completes the two seconds.
        vb::clock::advanceMs(1999);
        walk.push_back(highlighted(c));
        vb::clock::advanceMs(1);
        walk.push_back(highlighted(c));
    });
    frmCredits->Show(vb::vbModal);
    EXPECT_EQ(walk, (Names{"", "lblLabel(2)"}));
}

}  // namespace
}  // namespace keldar
