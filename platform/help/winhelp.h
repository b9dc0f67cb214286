#pragma once
// The help engine: WinHelpA shows pages of the program's help file in a help window.
//
// The help file is a text file in the Windows-1252 code page:
//
//     ; Lines that begin with a semicolon before the first page are comments.
//     @1000 About Keldar II
//     The first line after a page's head begins its body. A blank line separates
//     paragraphs; other line breaks are kept.
//     {3|Creating a character} is a link to the page of context 3.
//     ## A heading within the page
//     Term: a line that begins with a short term and a colon shows the term in bold.
//     @3 Creating a character
//     ...
//
// A page begins with a line "@<context number> <title>" and runs to the next such line. The
// first page of the file is its contents page. "{{" and "}}" stand for the braces themselves.
//
// A help file name may end in ">name" to show the page in a named secondary window; each name
// has its own window, the main window has none. A help window opens below the title of the
// owner's main window and beside the window that asked, and stays on top while another window of
// the program does.
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/types.h"
#include "platform/win32/surface.h"

class QWidget;

namespace help {

struct Page {
    vb::Long context = 0;
    std::string title;
    std::string body;
};

struct HelpFile {
    std::vector<Page> pages;
    const Page* find(vb::Long context) const;
    const Page* contents() const { return pages.empty() ? nullptr : &pages.front(); }
};

// Reads a help file's text; a page head whose number is not a number raises "Type mismatch"
// naming the line.
HelpFile parseHelpFile(std::string_view text);
// Reads a help file (a game path); "File not found" when it is missing.
HelpFile loadHelpFile(const std::string& path);
// A page as the help window shows it (HTML with the links).
std::string pageHtml(const Page& page);

// What the help windows show (tests): whether the window (by its secondary window name, "" for
// the main one) is open, and the context and title of its page.
bool isOpen(const std::string& window = "");
vb::Long shownContext(const std::string& window = "");
std::string shownTitle(const std::string& window = "");
// Follows a link of the page shown, as a click on it does.
bool followLink(vb::Long context, const std::string& window = "");
// The window's Contents, Back and Search buttons: false when there is nothing to show.
bool showContents(const std::string& window = "");
bool goBack(const std::string& window = "");
bool search(const std::string& text, const std::string& window = "");
// The pages that hold every word of the text (letter case aside): those with all of them in the
// title first, each group in file order.
std::vector<vb::Long> searchPages(const HelpFile& file, const std::string& text);
// The help window itself (tests), or null.
QWidget* helpWindow(const std::string& window = "");
// How many pages or contents WinHelpA has been asked for so far: the forms' own F1 looks at it
// to leave a key alone whose handlers already opened help.
long requestCount();

}  // namespace help

namespace win32 {

constexpr vb::Long HELP_CONTEXT = 1;
constexpr vb::Long HELP_QUIT = 2;
constexpr vb::Long HELP_CONTENTS = 3;

// HELP_CONTEXT shows the page of the context number data, HELP_CONTENTS the contents page,
// HELP_QUIT closes every help window. 1 on success; 0 when the file cannot be read or has no
// such page. Other commands raise, naming them.
vb::Long WinHelpA(HWND owner, const std::string& helpFile, vb::Long command, vb::Long data);

}  // namespace win32
