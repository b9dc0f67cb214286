#include "platform/help/winhelp.h"

#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/vb/cp1252.h"
#include "platform/vb/error.h"
#include "platform/vb/files.h"
#include "platform/vb/strings.h"

namespace help {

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
    auto close = [&] {
        if (!inPage) return;
        while (!body.empty() && (body.back() == '\n' || body.back() == ' ')) body.pop_back();
        file.pages.back().body = body;
        body.clear();
    };
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        std::string line(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ++lineNo;
        if (!line.empty() && line[0] == '@') {
            close();
            size_t sp = line.find(' ');
            std::string number = line.substr(1, sp == std::string::npos ? std::string::npos : sp - 1);
            if (number.empty() || !vb::IsNumeric(number))
                vb::raise(vb::errTypeMismatch, "Help file line " + std::to_string(lineNo) + ": no context number");
            Page p;
            p.context = vb::CLng(number);
            p.title = sp == std::string::npos ? "" : vb::Trim(line.substr(sp + 1));
            file.pages.push_back(p);
            inPage = true;
        } else if (inPage) {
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
    std::ifstream in(vb::hostPath(path), std::ios::binary);
    if (!in) vb::raise(vb::errFileNotFound);
    std::ostringstream s;
    s << in.rdbuf();
    return parseHelpFile(s.str());
}

namespace {
QString escape(const std::string& cp) { return QString::fromStdString(vb::cp1252ToUtf8(cp)).toHtmlEscaped(); }
}  // namespace

std::string pageHtml(const Page& page) {
    QString html = "<h2>" + escape(page.title) + "</h2><p>";
    const std::string& b = page.body;
    std::string text;
    auto flush = [&] {
        html += escape(text).replace("\n", "<br>");
        text.clear();
    };
    for (size_t i = 0; i < b.size(); ++i) {
        if (b.compare(i, 2, "{{") == 0 || b.compare(i, 2, "}}") == 0) {
            text += b[i];
            ++i;
            continue;
        }
        if (b[i] == '{') {
            size_t bar = b.find('|', i), close = b.find('}', i);
            if (bar != std::string::npos && close != std::string::npos && bar < close) {
                flush();
                std::string ctx = b.substr(i + 1, bar - i - 1), label = b.substr(bar + 1, close - bar - 1);
                html += "<a href=\"ctx:" + escape(vb::Trim(ctx)) + "\">" + escape(label) + "</a>";
                i = close;
                continue;
            }
        }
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
    return html.toStdString();
}

namespace {

struct Viewer {
    QPointer<QWidget> window;
    QPointer<QTextBrowser> browser;
    HelpFile file;
    vb::Long context = 0;
    std::string title;
};

std::map<std::string, Viewer>& viewers() {
    static auto* v = new std::map<std::string, Viewer>;
    return *v;
}

void show(Viewer& v, const Page& page, const std::string& name) {
    if (!v.window) {
        auto* w = new QWidget(nullptr, Qt::Window);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* b = new QTextBrowser(w);
        b->setOpenLinks(false);
        layout->addWidget(b);
        w->resize(480, 360);
        QObject::connect(b, &QTextBrowser::anchorClicked, b, [name](const QUrl& url) {
            QString s = url.toString();
            if (s.startsWith("ctx:")) followLink(s.mid(4).toInt(), name);
        });
        v.window = w;
        v.browser = b;
    }
    v.context = page.context;
    v.title = page.title;
    v.browser->setHtml(QString::fromStdString(pageHtml(page)));
    QString title = QString::fromStdString(vb::cp1252ToUtf8(page.title));
    v.window->setWindowTitle(name.empty() ? title : title + " (" + QString::fromStdString(name) + ")");
    v.window->show();
    v.window->raise();
}

}  // namespace

bool isOpen(const std::string& window) {
    auto it = viewers().find(window);
    return it != viewers().end() && it->second.window && it->second.window->isVisible();
}

vb::Long shownContext(const std::string& window) { return isOpen(window) ? viewers()[window].context : 0; }

std::string shownTitle(const std::string& window) { return isOpen(window) ? viewers()[window].title : std::string(); }

bool followLink(vb::Long context, const std::string& window) {
    auto it = viewers().find(window);
    if (it == viewers().end()) return false;
    const Page* p = it->second.file.find(context);
    if (!p) return false;
    show(it->second, *p, window);
    return true;
}

}  // namespace help

namespace win32 {

vb::Long WinHelpA(HWND owner, const std::string& helpFile, vb::Long command, vb::Long data) {
    (void)owner;
    if (command == HELP_QUIT) {
        for (auto& [name, v] : help::viewers())
            if (v.window) {
                v.window->close();
                v.window->deleteLater();
            }
        help::viewers().clear();
        return 1;
    }
    if (command != HELP_CONTEXT && command != HELP_CONTENTS) vb::notHandled("WinHelpA command " + std::to_string(command));
    std::string path = helpFile, window;
    if (size_t gt = path.rfind('>'); gt != std::string::npos) {
        window = path.substr(gt + 1);
        path = path.substr(0, gt);
    }
    help::HelpFile file;
    try {
        file = help::loadHelpFile(path);
    } catch (const vb::Error&) {
        return 0;
    }
    const help::Page* page = command == HELP_CONTENTS ? file.contents() : file.find(data);
    if (!page) return 0;
    help::Page shown = *page;
    help::Viewer& v = help::viewers()[window];
    v.file = std::move(file);
    help::show(v, shown, window);
    return 1;
}

}  // namespace win32
