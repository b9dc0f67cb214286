// The help engine over the program's help file format.
#include <unistd.h>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/help/winhelp.h"
#include "platform/win32/user32.h"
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
    EXPECT_NE(help::pageHtml(*about).find("Braces:</b> { and }."), std::string::npos);
    EXPECT_EQ(f.find(4), nullptr);
    EXPECT_THROW(help::parseHelpFile("@x Title\n"), vb::Error);
}

// Within a page "## " begins a heading, and a line that begins with a short term and a colon shows
// the term in bold; a sentence, a link or a long text before a colon stays as it is.
TEST(HelpFile, HeadingsAndTermsWithinAPage) {
    help::HelpFile f = help::parseHelpFile(
        "@5 Store\n"
        "## Buy Items\n"
        "U G N E: the counts.\n"
        "Search for What?: type a name.\n"
        "Click a row to choose it; the price shows in the line below: the cost.\n"
        "{3|Tutorial}: the first steps.\n"
        "## Sell\n"
        "\n"
        "Value: what it pays.");
    const std::string html = help::pageHtml(*f.find(5));
    EXPECT_EQ(
        html,
        "<h2>Store</h2><h3>Buy Items</h3><p><b>U G N E:</b> the counts.<br><b>Search for What?:</b> type a name.<br>"
        "Click a row to choose it; the price shows in the line below: the cost.<br><a href=\"ctx:3\">Tutorial</a>: "
        "the first steps.</p><h3>Sell</h3><p><b>Value:</b> what it pays.</p>");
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
             {"character", {3, 0}},     // in the title of 3, in the contents' link text
             {"ROLL statistics", {3}},  // letter case aside, every word
             {"roll braces", {}},       // the words are on different pages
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
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("keldar-help-window-test-" + std::to_string(::getpid()) + ".hlp");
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
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          contents->mapTo(w, contents->rect().center()));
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

// A help window opens below the main window's title and beside the window that asked, on the side
// of the screen with room; it stays on top only while another window of the program does, so it
// is seen in front of the control panel.
TEST_F(HelpWindow, OpensBesideTheAskingWindowBelowTheTitleAndInFrontOfATopmostOne) {
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget frame;
    frame.setGeometry(avail.adjusted(0, 30, 0, 0));  // a title bar's height below the screen's top
    frame.show();
    QWidget asking;
    struct Case {
        QRect asking;
        bool helpOnTheRight;
    };
    for (const Case& c : {Case{QRect(avail.left() + 10, avail.top() + 60, 300, 300), true},
                          Case{QRect(avail.right() - 310, avail.top() + 60, 300, 300), false}}) {
        SCOPED_TRACE(c.helpOnTheRight);
        asking.setGeometry(c.asking);
        asking.show();
        asking.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&asking));
        ASSERT_EQ(win32::WinHelpA(win32::hwndOf(&frame), file.string(), win32::HELP_CONTEXT, 3), 1);
        const QRect help = help::helpWindow()->frameGeometry();
        EXPECT_TRUE(avail.contains(help)) << "inside the screen";
        EXPECT_GE(help.top(), frame.geometry().top()) << "clear of the main window's title";
        EXPECT_FALSE(help.intersects(asking.frameGeometry())) << "beside the window that asked";
        EXPECT_EQ(help.center().x() > asking.frameGeometry().center().x(), c.helpOnTheRight);
        EXPECT_GE(help.width(), 400);
        EXPECT_FALSE(help::helpWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
        win32::WinHelpA(0, file.string(), win32::HELP_QUIT, 0);
    }
    QWidget panel(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    panel.setGeometry(avail.left() + 40, avail.top() + 80, 200, 200);
    panel.show();
    ASSERT_EQ(win32::WinHelpA(win32::hwndOf(&frame), file.string(), win32::HELP_CONTEXT, 1000), 1);
    EXPECT_TRUE(help::helpWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(help::helpWindow()->isVisible());
    panel.hide();
    ASSERT_EQ(win32::WinHelpA(win32::hwndOf(&frame), file.string(), win32::HELP_CONTEXT, 3), 1);
    EXPECT_FALSE(help::helpWindow()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(help::helpWindow()->isVisible());
}

}  // namespace
