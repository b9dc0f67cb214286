// The help engine over the program's help file format.
#include <filesystem>
#include <fstream>

#include "platform/help/winhelp.h"
#include "tests/forms/forms_fixture.h"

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
    fs::path file = fs::temp_directory_path() / "keldar-help-test.hlp";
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

}  // namespace
