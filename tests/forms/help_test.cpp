// The help engine over the program's help file format.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/help/winhelp.h"
#include "tests/forms/forms_fixture.h"
#include "tests/forms/main_frame.h"

namespace {

using keldar::test::FormsTest;

const char* kHelp =
    "; Keldar II help\r\n"
    "@0 Contents\r\n"
    "See {1000|About Keldar II} and {3|Creating a character}.\r\n"
    "@1000 About Keldar II\r\n"
    "Version 0.97b.\r\n"
    "\r\n"
    "Braces: {{ and }}.\r\n"
    "\r\n"
    "@3 Creating a character\r\n"
    "Roll the statistics.\r\n";

TEST(HelpFile, PagesHaveAContextATitleAndABody) {
    help::HelpFile f = help::parseHelpFile(kHelp);
    ASSERT_EQ(f.pages.size(), 3u);
    EXPECT_EQ(f.contents()->title, "Contents");
    const help::Page* about = f.find(1000);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->title, "About Keldar II");
    EXPECT_EQ(about->body, "Version 0.97b.\n\nBraces: {{ and }}.");
    std::string html = help::pageHtml(*f.contents());
    EXPECT_NE(html.find("<a href=\"ctx:1000\">About Keldar II</a>"), std::string::npos);
    EXPECT_NE(help::pageHtml(*about).find("Braces: { and }."), std::string::npos);
    EXPECT_EQ(f.find(4), nullptr);
    EXPECT_THROW(help::parseHelpFile("@x Title\n"), vb::Error);
}

TEST_F(FormsTest, WinHelpShowsContextsContentsAndQuits) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("keldar-help-test-" + std::to_string(::getpid()) + ".hlp");
    {
        std::ofstream out(file, std::ios::binary);
        out << kHelp;
    }
    std::string path = file.string();
    EXPECT_EQ(win32::WinHelpA(0, path, win32::HELP_CONTEXT, 1000), 1);
    EXPECT_TRUE(help::isOpen());
    EXPECT_EQ(help::shownContext(), 1000);
    EXPECT_EQ(win32::WinHelpA(0, path, win32::HELP_CONTENTS, 0), 1);
    EXPECT_EQ(help::shownTitle(), "Contents");
    EXPECT_TRUE(help::followLink(3));
    EXPECT_EQ(help::shownContext(), 3);
    // A secondary window of its own.
    EXPECT_EQ(win32::WinHelpA(0, path + ">stats", win32::HELP_CONTEXT, 3), 1);
    EXPECT_EQ(help::shownContext("stats"), 3);
    EXPECT_EQ(win32::WinHelpA(0, path, win32::HELP_CONTEXT, 77), 0);  // no such page
    EXPECT_EQ(win32::WinHelpA(0, path + ".missing", win32::HELP_CONTEXT, 3), 0);
    EXPECT_EQ(win32::WinHelpA(0, path, win32::HELP_QUIT, 0), 1);
    EXPECT_FALSE(help::isOpen());
    EXPECT_FALSE(help::isOpen("stats"));
    EXPECT_THROW(win32::WinHelpA(0, path, 257, 0), vb::Error);
    fs::remove(file);
}

TEST(HelpFile, SearchFindsPagesWithEveryWordTitlesFirst) {
    help::HelpFile f = help::parseHelpFile(kHelp);
    struct Case {
        const char* text;
        std::vector<vb::Long> pages;
    };
    for (const Case& c : std::vector<Case>{
             {"character", {3, 0}},        // in the title of 3, in the contents' link text
             {"ROLL statistics", {3}},     // letter case aside, every word
             {"roll braces", {}},          // the words are on different pages
             {"about", {1000, 0}},
             {"   ", {}},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(help::searchPages(f, c.text), c.pages);
    }
}

class HelpWindow : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        std::ofstream out(file, std::ios::binary);
        out << kHelp;
    }
    void TearDown() override {
        win32::WinHelpA(0, file.string(), win32::HELP_QUIT, 0);
        std::filesystem::remove(file);
        FormsTest::TearDown();
    }
    std::filesystem::path file = std::filesystem::temp_directory_path() / ("keldar-help-window-test-" + std::to_string(::getpid()) + ".hlp");
};

TEST_F(HelpWindow, ContentsBackAndSearchWalkThePages) {
    ASSERT_EQ(win32::WinHelpA(0, file.string(), win32::HELP_CONTEXT, 3), 1);
    EXPECT_FALSE(help::goBack());  // nothing before the first page
    EXPECT_TRUE(help::showContents());
    EXPECT_EQ(help::shownTitle(), "Contents");
    EXPECT_TRUE(help::followLink(1000));
    EXPECT_TRUE(help::search("roll"));
    EXPECT_EQ(help::shownTitle(), "Search: roll");
    EXPECT_TRUE(help::followLink(3));  // a result
    // Back retraces every step: the results, the page, the contents, the first page.
    std::vector<std::string> back;
    while (help::goBack()) back.push_back(help::shownTitle());
    EXPECT_EQ(back, (std::vector<std::string>{"Search: roll", "About Keldar II", "Contents", "Creating a character"}));
    EXPECT_FALSE(help::search("  "));
    // A help window that was closed starts a new history.
    help::helpWindow()->close();
    ASSERT_EQ(win32::WinHelpA(0, file.string(), win32::HELP_CONTENTS, 0), 1);
    EXPECT_FALSE(help::goBack());
}

const vb::FormDesign kQuestion = vb::form("frmQuestion", "Question", 3000, 1200).fixedDialog();
class frmQuestionForm : public vb::Form {
public:
    frmQuestionForm() : vb::Form(kQuestion) {}
};
vb::DefaultForm<frmQuestionForm> frmQuestion;

// The help stays usable while a modal window of the game waits: a click reaches it through the
// window system, which drops input to windows that a modal one blocks.
TEST_F(HelpWindow, TakesClicksWhileAModalWindowIsOpen) {
    vb::setDialogDriver(vb::windowDialogs());
    vb::newForm<keldar::test::TestMainFrame>().Show();
    std::string titleAfterClick;
    vb::testing::ModalScript player;
    player.when("Question", [&] {
        win32::WinHelpA(0, file.string(), win32::HELP_CONTEXT, 3);
        QWidget* w = help::helpWindow();
        QPushButton* contents = nullptr;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == "&Contents") contents = b;
        ASSERT_NE(contents, nullptr);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, contents->mapTo(w, contents->rect().center()));
        titleAfterClick = help::shownTitle();
        frmQuestion->Hide();
    });
    frmQuestion->Show(vb::vbModal);
    EXPECT_EQ(player.failure(), "");
    EXPECT_EQ(titleAfterClick, "Contents");
}


// F1 in a window with a help context opens its page, as the window system does, modal windows
// included; a window whose own key handler opens help gets it once, and one without a context
// none.
const vb::FormDesign kHelped = vb::form("frmHelped", "Helped", 3000, 1200).fixedDialog().helpContext(3);
class frmHelpedForm : public vb::Form {
public:
    frmHelpedForm() : vb::Form(kHelped) {}
};
vb::DefaultForm<frmHelpedForm> frmHelped;

const vb::FormDesign kOwnHelp = vb::form("frmOwnHelp", "Own help", 3000, 1200).keyPreviewOn().helpContext(3);
class frmOwnHelpForm : public vb::Form {
public:
    frmOwnHelpForm() : vb::Form(kOwnHelp) {}
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer&) override {
        if (KeyCode == vb::vbKeyF1) win32::WinHelpA(0, vb::App::HelpFile(), win32::HELP_CONTEXT, 1000);
    }
};
vb::DefaultForm<frmOwnHelpForm> frmOwnHelp;

TEST_F(HelpWindow, F1OpensTheHelpContextOfTheWindowOnce) {
    vb::setDialogDriver(vb::windowDialogs());
    vb::App::setHelpFile(file.string());
    vb::newForm<keldar::test::TestMainFrame>().Show();
    long before = help::requestCount();
    vb::Long shown = 0;
    vb::testing::ModalScript player;
    player.when("Helped", [&] {
        vb::testing::keyToActiveWindow(vb::vbKeyF1);
        shown = help::shownContext();
        frmHelped->Hide();
    });
    frmHelped->Show(vb::vbModal);
    EXPECT_EQ(player.failure(), "");
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(help::requestCount(), before + 1);

    frmOwnHelp->Show();
    vb::testing::key(*frmOwnHelp, vb::vbKeyF1);
    EXPECT_EQ(help::shownContext(), 1000);
    EXPECT_EQ(help::requestCount(), before + 2);

    win32::WinHelpA(0, file.string(), win32::HELP_QUIT, 0);
    vb::testing::key(*frmQuestion, vb::vbKeyF1);  // no help context
    EXPECT_FALSE(help::isOpen());
    EXPECT_EQ(help::requestCount(), before + 2);
    vb::Unload(*frmOwnHelp);
    vb::Unload(*frmQuestion);
    vb::App::setHelpFile("");
}

}  // namespace
