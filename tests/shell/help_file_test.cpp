// The help file as the build makes it: a page for every context the game opens, links that lead
// somewhere, the real race and guild figures; and the windows' help buttons open their pages.
#include <regex>

#include "charwindows/frmCreateChar.h"
#include "platform/help/winhelp.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "shell/help_contexts.h"
#include "startup/game_tables.h"
#include "tests/shell/menu_fixture.h"

namespace keldar {
namespace {

class HelpFile : public test::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        notFirstRun();
        file = help::loadHelpFile(vb::App::HelpFile());
    }
    // Closes the help before the fixture ends, so a page left open by one test cannot satisfy the
    // next one's check of the shown page.
    void TearDown() override {
        win32::WinHelpA(0, vb::App::HelpFile(), win32::HELP_QUIT, 0);
        MenuTest::TearDown();
    }
    help::HelpFile file;
};

TEST_F(HelpFile, EveryPageTheGameOpensIsThereAndEveryLinkLeadsToAPage) {
    // The test stops here when there is no contents page, since the next check reads through the
    // pointer.
    ASSERT_NE(file.contents(), nullptr);
    EXPECT_EQ(file.contents()->context, help_contexts::kContents);
    for (vb::Long context : help_contexts::kAll) {
        SCOPED_TRACE(context);
        const help::Page* p = file.find(context);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->title.empty());
        // A title alone is not enough: a body of 40 characters or fewer counts as a page without
        // real text.
        EXPECT_GT(p->body.size(), 40u);
    }
    // A link is written as an opening brace, the number of the target page and a bar, as in
    // "{14|". The group captures the 14, which is then looked up like any other context.
    const std::regex link(R"(\{(\d+)\|)");
    for (const help::Page& p : file.pages) {
        for (std::sregex_iterator it(p.body.begin(), p.body.end(), link), end; it != end; ++it)
            EXPECT_NE(file.find(std::stol((*it)[1])), nullptr) << "page " << p.context << " links to " << (*it)[1];
    }
}

TEST_F(HelpFile, TheStatisticsPagesTellTheTablesTheGameLoaded) {
    const std::string races = file.find(help_contexts::kRaceStats)->body;
    // The name is searched together with the text that follows it in its row, so a mention of the
    // race elsewhere on the page does not count. The guild loop below does the same.
    for (long r = 0; r < giNumRaces; ++r)
        EXPECT_NE(races.find(gudtRaces(r).Name + ": Strength"), std::string::npos) << gudtRaces(r).Name;
    const std::string guilds = file.find(help_contexts::kGuildStats)->body;
    for (long g = 0; g < giNumGuilds; ++g)
        EXPECT_NE(guilds.find(gudtGuilds(g).Name + ": needs"), std::string::npos) << gudtGuilds(g).Name;
}

TEST_F(HelpFile, TheHelpButtonsOpenTheirPages) {
    frmMain->Show();
    vb::testing::click(frmMenu->cmdCommand(3));
    EXPECT_EQ(help::shownContext(), help_contexts::kContents);
    // Registered before the button that opens the window is clicked. The handler ends with Exit,
    // which lets that click return.
    dialogs->onModal("frmCreateChar", [](vb::Form& f) {
        auto& c = static_cast<frmCreateCharForm&>(f);
        vb::testing::click(c.cmdHelp(0));
        // The creation window shows its help in separately named windows, so the check has to name
        // the one it asks about; the main help window is asked for without a name.
        EXPECT_EQ(help::shownContext("stats"), 14);
        vb::testing::click(c.cmdHelp(1));
        EXPECT_EQ(help::shownContext("stats"), 15);
        vb::testing::click(c.cmdTutorial);
        EXPECT_EQ(help::shownContext("tutorial"), 3);
        vb::testing::click(c.cmdExit);
    });
    vb::testing::click(frmMenu->cmdCommand(0));
    dialogs->onModal("frmAbout", [](vb::Form& f) {
        vb::testing::click(static_cast<frmAboutForm&>(f).cmdInfo);
        EXPECT_EQ(help::shownContext(), 1000);
        EXPECT_EQ(help::shownTitle(), "About this version");
    });
    vb::testing::click(frmMenu->cmdCommand(8));
}

}  // namespace
}  // namespace keldar
