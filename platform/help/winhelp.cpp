/*
 * Reads help text into pages, turns a page or a search into HTML and shows it in Qt windows, one
 * for each secondary window name. A request enters at WinHelpA, which loads the file, picks a page
 * and stores file and owner in the Viewer of that name. go() then keeps the history and present()
 * builds the window if needed and fills it. Links and buttons come back by name through
 * followLink, showContents, goBack and search, and end in present() too. The viewers map is the
 * shared state, and text stays in Windows-1252 until it is converted for Qt.
 */
#include "platform/help/winhelp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/vb/cp1252.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"
#include "platform/win32/user32.h"

namespace help {

// The pointer leads into pages, so it holds only as long as that vector is left alone. When two
// pages share a number, the first in the file wins.
const Page* HelpFile::find(vb::Long context) const {
    for (const Page& p : pages)
        if (p.context == context) return &p;
    return nullptr;
}

HelpFile parseHelpFile(std::string_view text) {
    HelpFile file;
    bool inPage = false;
    std::string body;
    size_t lineNo = 0;
    size_t start = 0;
    // Ends the page being read: trailing line breaks and spaces go, and the body moves to the last
    // page added. Before the first page it does nothing.
    auto close = [&] {
        if (!inPage) return;
        while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.pop_back();
        file.pages.back().body = body;
        body.clear();
    };
    // The test is <= so that a text ending in a line break yields one last empty line, which
    // close() trims away again. An empty text passes through once and gives no pages.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineNo;
        // Any line starting with '@' is a page head, so a body line cannot begin with that
        // character. The page before it must be closed first, because close() writes to
        // pages.back().
        if (!line.empty() && line[0] == '@') {
            close();
            size_t sp = line.find(' ');
            // For "@1000 About" the space is at 5, so four characters from position 1 give "1000".
            // Without a space the rest of the line is the number and the title stays empty.
            std::string number = line.substr(1, sp == std::string::npos ? std::string::npos : sp - 1);
            if (number.empty() || !vb::IsNumeric(number))
                vb::raise(vb::errTypeMismatch, "Help file line " + std::to_string(lineNo) + ": no context number");
            Page p;
            p.context = vb::CLng(number);
            p.title = sp == std::string::npos ? "" : vb::Trim(line.substr(sp + 1));
            file.pages.push_back(p);
            inPage = true;
        } else if (inPage) {
            // Reached only inside a page: whatever stands before the first head is dropped, with
            // or without a semicolon.
            body += line;
            body += '\n';
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    close();
    return file;
}

HelpFile loadHelpFile(const std::string& path) {
    // Binary mode leaves the line ends as they are in the file; parseHelpFile strips the '\r'
    // itself.
    std::ifstream in(vb::hostPath(path), std::ios::binary);
    if (!in) vb::raise(vb::errFileNotFound);
    std::ostringstream s;
    s << in.rdbuf();
    return parseHelpFile(s.str());
}

namespace {
QString escape(const std::string& cp) { return QString::fromStdString(vb::cp1252ToUtf8(cp)).toHtmlEscaped(); }
}  // namespace

// Walks the body once, gathering plain characters in text and flushing them, escaped, before each
// piece of markup. Body text reaches the HTML only through escape(), so a '<' in a page shows as
// itself.
std::string pageHtml(const Page& page) {
    constexpr size_t kTermLength = 40;
    constexpr long kTermWords = 6;
    QString html = "<h2>" + escape(page.title) + "</h2><p>";
    const std::string& b = page.body;
    std::string text;
    // Escaping comes before the line breaks are replaced; the other way round the <br> tags would
    // be escaped too.
    auto flush = [&] {
        html += escape(text).replace("\n", "<br>");
        text.clear();
    };
    for (size_t i = 0; i < b.size(); ++i) {
        // Doubled braces are tested before links, or "{{" would be taken for the start of one. One
        // brace is kept and the other skipped.
        if (b.compare(i, 2, "{{") == 0 || b.compare(i, 2, "}}") == 0) {
            text += b[i];
            ++i;
            continue;
        }
        if (b[i] == '{') {
            size_t bar = b.find('|', i), close = b.find('}', i);
            // A link needs its bar before the first closing brace: "{3|Creating a character}"
            // gives a link to ctx:3. A brace that does not fit this falls through and is shown as
            // plain text.
            if (bar != std::string::npos && close != std::string::npos && bar < close) {
                flush();
                std::string ctx = b.substr(i + 1, bar - i - 1), label = b.substr(bar + 1, close - bar - 1);
                html += "<a href=\"ctx:" + escape(vb::Trim(ctx)) + "\">" + escape(label) + "</a>";
                i = close;
                continue;
            }
        }
        // A line that begins with "## " is a heading within the page.
        if ((i == 0 || b[i - 1] == '\n') && b.compare(i, 3, "## ") == 0) {
            while (!text.empty() && text.back() == '\n') text.pop_back();
            flush();
            size_t end = b.find('\n', i);
            if (end == std::string::npos) end = b.size();
            html += "</p><h3>" + escape(vb::Trim(b.substr(i + 3, end - i - 3))) + "</h3><p>";
            // Leaves i on the last line break after the heading, so that the loop's own step lands
            // on the first character of the next line, which may again be a heading or a term.
            i = end;
            while (i + 1 < b.size() && b[i + 1] == '\n') ++i;
            continue;
        }
        // A line that begins with a short term and a colon explains that term: the term is bold.
        if (i == 0 || b[i - 1] == '\n') {
            // "Armor class: how hard" has its colon at 11 with one space before it, so "Armor
            // class:" turns bold. Over 40 characters, six or more spaces, or a brace or line break
            // before the colon mean an ordinary sentence.
            const size_t colon = b.find(": ", i);
            if (colon != std::string::npos && colon > i && colon - i <= kTermLength &&
                b.find_first_of("{\n", i) >= colon && std::count(b.begin() + i, b.begin() + colon, ' ') < kTermWords) {
                flush();
                html += "<b>" + escape(b.substr(i, colon - i)) + ":</b>";
                // Only the colon is passed over; the space after it goes into the plain text and
                // separates term and explanation.
                i = colon;
                continue;
            }
        }
        // Two or more line breaks in a row make one paragraph break. A single one stays in text
        // and becomes <br> in flush().
        if (b.compare(i, 2, "\n\n") == 0) {
            flush();
            html += "</p><p>";
            while (i + 1 < b.size() && b[i + 1] == '\n') ++i;
            continue;
        }
        text += b[i];
    }
    flush();
    html += "</p>";
    // A heading right at the start of the body, or two in a row, leave empty paragraphs that would
    // show as gaps. Body text cannot match here, since its angle brackets are escaped.
    html.replace("<p></p>", "");
    return html.toStdString();
}

// Words match as parts of words, so "arm" finds "armor". A page joins the second group when its
// words are spread over title and body, or all in the body.
std::vector<vb::Long> searchPages(const HelpFile& file, const std::string& text) {
    std::vector<std::string> words;
    std::string upper = vb::UCase(text);
    for (size_t i = 0; i < upper.size();) {
        size_t j = upper.find(' ', i);
        if (j == std::string::npos) j = upper.size();
        // Skips the empty pieces that repeated or leading spaces produce. An empty word would
        // match every page.
        if (j > i) words.push_back(upper.substr(i, j - i));
        i = j + 1;
    }
    std::vector<vb::Long> titled, found;
    if (words.empty()) return found;
    for (const Page& p : file.pages) {
        std::string title = vb::UCase(p.title), body = vb::UCase(p.body);
        bool inTitle = true, anywhere = true;
        for (const std::string& w : words) {
            bool t = title.find(w) != std::string::npos;
            inTitle = inTitle && t;
            anywhere = anywhere && (t || body.find(w) != std::string::npos);
        }
        if (inTitle) titled.push_back(p.context);
        else if (anywhere) found.push_back(p.context);
    }
    titled.insert(titled.end(), found.begin(), found.end());
    return titled;
}

namespace {

// What a help window shows: a page, or the results of a search.
struct View {
    vb::Long context = 0;
    std::string search;
};

// The state behind one window name. The pointers to widgets are QPointers, which turn null when Qt
// deletes the widget, so an entry can outlive its window; v.window is what tells whether there is
// one.
struct Viewer {
    win32::HWND owner = 0;  // the window the last request named as the help's owner
    QPointer<QWidget> window;
    QPointer<QTextBrowser> browser;
    QPointer<QLineEdit> searchText;
    QPointer<QPushButton> back;
    HelpFile file;
    vb::Long context = 0;
    std::string title;
    std::vector<View> history;  // the views before the one shown
    bool hasView = false;
    View current;
};

// Allocated once and never freed, so nothing is destroyed at program exit. A std::map keeps
// references to its entries valid while others are added, which the Viewer references passed
// around here rely on.
std::map<std::string, Viewer>& viewers() {
    static auto* v = new std::map<std::string, Viewer>;
    return *v;
}

QString qs(const std::string& cp) { return QString::fromStdString(vb::cp1252ToUtf8(cp)); }

std::string resultsHtml(const HelpFile& file, const std::string& text, const std::vector<vb::Long>& found) {
    QString html = "<h2>Search: " + escape(text) + "</h2>";
    if (found.empty()) return (html + "<p>No page mentions it. Try another word, or the contents.</p>").toStdString();
    html += "<p>";
    // find() is used without a null test, so found must come from a search of this same file.
    for (vb::Long c : found)
        html += "<a href=\"ctx:" + QString::number(c) + "\">" + escape(file.find(c)->title) + "</a><br>";
    return (html + "</p>").toStdString();
}

void present(Viewer& v, const View& view, const std::string& name);

bool isHelpWindow(const QWidget* w) {
    for (const auto& [name, v] : viewers())
        if (v.window && v.window.data() == w) return true;
    return false;
}

// The window that asked for help, on the screen: the game's window (a child window of the main
// frame or a dialog) that holds the focus, or the active one; none when that is the main frame
// itself or a help window.
QRect askingWindow(const QWidget* frame) {
    QWidget* w = QApplication::focusWidget();
    if (!w) w = QApplication::activeWindow();
    for (; w; w = w->parentWidget()) {
        // A child window of the main frame is not a window to Qt, so it has to be caught here
        // before the climb reaches the frame.
        if (qobject_cast<QMdiSubWindow*>(w)) return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (w->isWindow()) return w == frame || isHelpWindow(w) ? QRect() : w->frameGeometry();
    }
    return {};
}

// Where a new help window opens (its frame's corner and its size): below the title of the game's
// main window, never over it, and beside the window that asked, on the side of the screen with
// more room, as far as the screen has room for it. A secondary window opens a step further down.
QRect helpPlace(win32::HWND owner, int step) {
    QWidget* frame = win32::widgetOf(owner);
    if (frame) frame = frame->window();
    QScreen* screen = frame && frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    constexpr int kMargin = 8, kOwnTitle = 32, kStep = 28;
    // 45 percent of the screen, held between 420 and 640: a width of 1920 gives 864 and so 640, a
    // width of 800 gives 360 and so 420.
    const int width = std::min(avail.width() - 2 * kMargin, std::clamp(avail.width() * 45 / 100, 420, 640));
    int top = avail.top();
    // geometry() leaves out the window frame, so this top is just below the game's title bar.
    if (frame && frame->isVisible()) top = std::max(top, frame->geometry().top());
    // However many steps are added, the top stays 300 pixels above the bottom, which leaves a
    // height of at least 269 after the window's own title.
    top = std::min(top + step * kStep, avail.bottom() - 300);
    const int height = std::min(avail.bottom() + 1 - top - kOwnTitle, std::clamp(avail.height() * 72 / 100, 360, 720));
    int left = avail.right() + 1 - width - kMargin;
    if (const QRect asking = askingWindow(frame); asking.isValid()) {
        // On a screen from 0 to 1919 with the asking window from 200 to 899, there are 1020 pixels
        // at the right and 200 at the left, so a 640 wide help window opens at 907. With too
        // little room on the better side it goes to that screen edge and overlaps.
        const int right = avail.right() - asking.right(), leftRoom = asking.left() - avail.left();
        if (right >= leftRoom)
            left = right >= width + kMargin ? asking.right() + kMargin : avail.right() + 1 - width - kMargin;
        else left = leftRoom >= width + kMargin ? asking.left() - width - kMargin : avail.left() + kMargin;
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    left = std::clamp(left, avail.left(), std::max(avail.left(), avail.right() + 1 - width));
    return QRect(left, top, width, height);
}

// Whether another window of the program stays on top of the others (the control panel, the pause
// notice): help asked for then has to stay on top as well to be seen in front of it.
bool anotherWindowOnTop() {
    // Help windows are left out; otherwise one already on top would keep itself and the others
    // there for good.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint) && !isHelpWindow(w)) return true;
    return false;
}

// Builds the window: Contents, Back and a search line above the page.
void build(Viewer& v, const std::string& name) {
    // Without a parent, the window is not deleted along with any game window; HELP_QUIT deletes
    // it. Closing it by hand only hides it, and present() shows it again.
    auto* w = new QWidget(nullptr, Qt::Window);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* bar = new QHBoxLayout;
    auto* contents = new QPushButton("&Contents", w);
    auto* back = new QPushButton("&Back", w);
    auto* text = new QLineEdit(w);
    text->setPlaceholderText("Search for a word");
    auto* find = new QPushButton("&Search", w);
    for (QPushButton* b : {contents, back, find}) b->setAutoDefault(false);
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addWidget(text, 1);
    bar->addWidget(find);
    layout->addLayout(bar);
    auto* b = new QTextBrowser(w);
    // The browser must not try to load "ctx:" addresses itself; it only reports the click.
    b->setOpenLinks(false);
    layout->addWidget(b);
    // Counts the other help windows that exist, hidden ones included. The main help window always
    // takes step 0.
    int step = 0;
    if (!name.empty())
        for (const auto& [other, o] : viewers()) step += other != name && o.window ? 1 : 0;
    const QRect place = helpPlace(v.owner, step);
    w->resize(place.size());
    w->move(place.topLeft());
    // The handlers capture the name and not the Viewer, because HELP_QUIT erases the entries. Each
    // click looks its viewer up again.
    QObject::connect(b, &QTextBrowser::anchorClicked, b, [name](const QUrl& url) {
        QString s = url.toString();
        if (s.startsWith("ctx:")) followLink(s.mid(4).toInt(), name);
    });
    QObject::connect(contents, &QPushButton::clicked, w, [name] { showContents(name); });
    QObject::connect(back, &QPushButton::clicked, w, [name] { goBack(name); });
    auto run = [name, text] { search(vb::utf8ToCp1252(text->text().toStdString()), name); };
    QObject::connect(find, &QPushButton::clicked, w, run);
    QObject::connect(text, &QLineEdit::returnPressed, w, run);
    v.window = w;
    v.browser = b;
    v.searchText = text;
    v.back = back;
    b->setFocus();  // the page takes the keys first (Page Down, the arrows, Tab to its links)
}

// Shows a view without touching the history, so go() and goBack() must have updated it before: the
// Back button is enabled from it here.
void present(Viewer& v, const View& view, const std::string& name) {
    if (!v.window) build(v, name);
    std::string html;
    std::string title;
    if (view.search.empty()) {
        const Page* page = v.file.find(view.context);
        // A number the current file does not hold leaves the title, the view and the text as they
        // were.
        if (!page) return;
        html = pageHtml(*page);
        title = page->title;
        v.context = page->context;
    } else {
        html = resultsHtml(v.file, view.search, searchPages(v.file, view.search));
        title = "Search: " + view.search;
        v.context = 0;
    }
    v.title = title;
    v.current = view;
    v.hasView = true;
    v.browser->setHtml(QString::fromStdString(html));
    v.back->setEnabled(!v.history.empty());
    QString caption = qs(title);
    v.window->setWindowTitle(name.empty() ? caption : caption + " (" + QString::fromStdString(name) + ")");
    // The help comes to the front of the game's windows, as the separate help program did.
    if (const bool onTop = anotherWindowOnTop(); bool(v.window->windowFlags() & Qt::WindowStaysOnTopHint) != onTop) {
        // Changing a window flag makes Qt hide the window and may lose its place, so position and
        // size are put back and show() follows below. It is done only when the flag differs.
        const QPoint at = v.window->pos();
        const QSize size = v.window->size();
        v.window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        v.window->resize(size);
        v.window->move(at);
    }
    if (v.window->isMinimized()) v.window->showNormal();
    v.window->show();
    v.window->raise();
    v.window->activateWindow();
}

// Shows a new view, remembering the one before it for Back.
void go(Viewer& v, const View& view, const std::string& name) {
    // Asking again for the view already shown adds no step to Back. A window that was closed
    // starts with an empty history.
    if (v.hasView && v.window && v.window->isVisible() &&
        !(v.current.context == view.context && v.current.search == view.search))
        v.history.push_back(v.current);
    if (!v.window || !v.window->isVisible()) v.history.clear();
    present(v, view, name);
}

// Uses find() so that asking about an unknown name does not add an entry.
Viewer* viewer(const std::string& window) {
    auto it = viewers().find(window);
    return it == viewers().end() || !it->second.window ? nullptr : &it->second;
}

}  // namespace

bool isOpen(const std::string& window) {
    Viewer* v = viewer(window);
    return v && v->window->isVisible();
}

// isOpen() is tested first, so the [] here finds an existing entry and never creates one.
vb::Long shownContext(const std::string& window) { return isOpen(window) ? viewers()[window].context : 0; }

std::string shownTitle(const std::string& window) { return isOpen(window) ? viewers()[window].title : std::string(); }

QWidget* helpWindow(const std::string& window) {
    Viewer* v = viewer(window);
    return v ? v->window.data() : nullptr;
}

bool followLink(vb::Long context, const std::string& window) {
    Viewer* v = viewer(window);
    if (!v || !v->file.find(context)) return false;
    go(*v, View{context, ""}, window);
    return true;
}

bool showContents(const std::string& window) {
    Viewer* v = viewer(window);
    if (!v || !v->file.contents()) return false;
    go(*v, View{v->file.contents()->context, ""}, window);
    return true;
}

bool goBack(const std::string& window) {
    Viewer* v = viewer(window);
    if (!v || v->history.empty()) return false;
    // Copied before the pop, which destroys the original. present() is called rather than go(),
    // which would push the view being left and make Back swing between two pages.
    View before = v->history.back();
    v->history.pop_back();
    present(*v, before, window);
    return true;
}

bool search(const std::string& text, const std::string& window) {
    Viewer* v = viewer(window);
    if (!v || vb::Trim(text).empty()) return false;
    // Keeps the search line in step when the search was not typed there.
    if (v->searchText && v->searchText->text() != qs(text)) v->searchText->setText(qs(text));
    go(*v, View{0, vb::Trim(text)}, window);
    return true;
}

long gRequests = 0;

long requestCount() { return gRequests; }

}  // namespace help

namespace win32 {

vb::Long WinHelpA(HWND owner, const std::string& helpFile, vb::Long command, vb::Long data) {
    if (command == HELP_QUIT) {
        for (auto& [name, v] : help::viewers())
            if (v.window) {
                // Deletion is deferred because the call may come from an event of that very
                // window. The map is emptied at once, so every lookup reports no help window from
                // here on.
                v.window->close();
                v.window->deleteLater();
            }
        help::viewers().clear();
        return 1;
    }
    if (command != HELP_CONTEXT && command != HELP_CONTENTS)
        vb::notHandled("WinHelpA command " + std::to_string(command));
    // Counted before the file is read, so a request that fails counts as well.
    ++help::gRequests;
    std::string path = helpFile, window;
    // The last '>' divides the name: "a.hlp>steps" opens a.hlp in window "steps". Nothing after it
    // means the main help window.
    if (size_t gt = path.rfind('>'); gt != std::string::npos) {
        window = path.substr(gt + 1);
        path = path.substr(0, gt);
    }
    // Loaded into a local first, so a missing file, a bad page head or an unknown page returns 0
    // and leaves the help on show unchanged.
    help::HelpFile file;
    try {
        file = help::loadHelpFile(path);
    } catch (const vb::Error&) { return 0; }
    const help::Page* page = command == HELP_CONTENTS ? file.contents() : file.find(data);
    if (!page) return 0;
    vb::Long context = page->context;
    help::Viewer& v = help::viewers()[window];
    v.file = std::move(file);
    // The owner must be set before go(), since build() places a new window by it.
    v.owner = owner;
    help::go(v, help::View{context, ""}, window);
    return 1;
}

}  // namespace win32
