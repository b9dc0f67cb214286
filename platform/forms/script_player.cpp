/*
 * Turns script lines into numbered steps and plays them one after another against the loaded
 * windows, logging to a transcript. The constructor parses the text through add and splitWords
 * into a queue; run takes each step through pending, step and perform, and perform acts through
 * the testing functions or checks what a control shows. When a click opens a modal window,
 * showModal plays the following steps from inside that click, so step can be nested and current_
 * is saved and restored. An error raised by a step is caught in step and handed to fail, which
 * ends the process.
 */
#include "platform/forms/script_player.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/forms/controls.h"
#include "platform/forms/fit.h"
#include "platform/forms/form.h"
#include "platform/forms/runtime.h"
#include "platform/forms/testing.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace vb::script {

struct Player::Out {
    std::ofstream file;
};

namespace {

// Names are compared without regard to case and the first match in Forms() wins. A window that is
// not loaded raises an error, so a caller never has to test for null.
Form& formNamed(const std::string& name) {
    for (Form* f : Forms())
        if (UCase(f->Name()) == UCase(name)) return *f;
    raise(errInvalidCall, "no window " + name + " is loaded");
}

Integer keyCode(const std::string& word) {
    static const std::map<std::string, Integer> named = {
        {"BACK", vbKeyBack},     {"TAB", vbKeyTab},       {"ENTER", vbKeyReturn},
        {"RETURN", vbKeyReturn}, {"ESCAPE", vbKeyEscape}, {"ESC", vbKeyEscape},
        {"SPACE", vbKeySpace},   {"PAGEUP", vbKeyPageUp}, {"PAGEDOWN", vbKeyPageDown},
        {"END", vbKeyEnd},       {"HOME", vbKeyHome},     {"LEFT", vbKeyLeft},
        {"UP", vbKeyUp},         {"RIGHT", vbKeyRight},   {"DOWN", vbKeyDown},
        {"INSERT", vbKeyInsert}, {"DELETE", vbKeyDelete},
    };
    const std::string w = UCase(word);
    if (auto it = named.find(w); it != named.end()) return it->second;
    // A single letter or digit is its own key code, so "5" gives the code of that character (53),
    // not the number 5. This test comes before the function keys, which leaves "F" alone as the
    // letter.
    if (w.size() == 1 && ((w[0] >= 'A' && w[0] <= 'Z') || (w[0] >= '0' && w[0] <= '9'))) return w[0];
    // "F5" passes with 5 and gives vbKeyF1 + 4. "F13" is out of range, does not start with a digit
    // either, and so ends in the error.
    if (w.size() >= 2 && w[0] == 'F' && std::atoi(w.c_str() + 1) >= 1 && std::atoi(w.c_str() + 1) <= 12)
        return static_cast<Integer>(vbKeyF1 + std::atoi(w.c_str() + 1) - 1);
    // A longer word that starts with a digit is taken as a raw key code: "13" gives 13.
    if (!w.empty() && std::isdigit(static_cast<unsigned char>(w[0]))) return static_cast<Integer>(std::atoi(w.c_str()));
    raise(errInvalidCall, "no key " + word);
}

// Joins the bits of the words from position "from" to the end, so their order does not matter.
// With no words left the mask is 0.
Integer shiftMask(const std::vector<std::string>& words, std::size_t from) {
    Integer m = 0;
    for (std::size_t i = from; i < words.size(); ++i) {
        const std::string w = UCase(words[i]);
        if (w == "SHIFT") m |= vbShiftMask;
        else if (w == "CTRL") m |= vbCtrlMask;
        else if (w == "ALT") m |= vbAltMask;
        else raise(errInvalidCall, "no key modifier " + words[i]);
    }
    return m;
}

int answerNamed(const std::string& word) {
    static const std::map<std::string, int> named = {{"OK", vbOK},       {"CANCEL", vbCancel}, {"ABORT", vbAbort},
                                                     {"RETRY", vbRetry}, {"IGNORE", vbIgnore}, {"YES", vbYes},
                                                     {"NO", vbNo}};
    auto it = named.find(UCase(word));
    if (it == named.end()) raise(errInvalidCall, "no answer " + word);
    return it->second;
}

int number(const std::string& word) {
    char* end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" leaves end on the x and is
    // refused. An empty word needs its own test, because end then already stands on the closing
    // zero.
    if (word.empty() || *end != '\0') raise(errInvalidCall, "not a number: " + word);
    return static_cast<int>(v);
}

// Every control of a form with what it shows, for writing scripts.
void describe(Player& p, Form& f) {
    p.write("form " + f.Name() + " \"" + escaped(f.Caption()) + "\"" + (f.Visible() ? "" : " hidden"));
    for (Control* c : f.Controls()) {
        std::string line = "  " + std::string(kindName(c->kind())) + " " + c->Name();
        if (c->isArrayElement()) line += "(" + std::to_string(c->Index()) + ")";
        if (!c->Visible()) line += " hidden";
        if (!c->Enabled()) line += " off";
        // A control whose text raises an error is still listed, just without a quoted text, so it
        // does not cut the listing short.
        try {
            line += " \"" + escaped(shownText(*c)) + "\"";
        } catch (const Error&) {}
        p.write(line);
        // Entries are numbered from 0, the same numbers the choose command takes.
        if (auto* list = dynamic_cast<ListControl*>(c))
            for (Integer i = 0; i < list->ListCount(); ++i)
                p.write("    [" + std::to_string(i) + "] " + escaped(list->List(i)));
    }
}

}  // namespace

// For "main.cmdGo(2)" the form is main, the name cmdGo and the index 2. The first dot splits the
// reference, and an index of -1 stands for one written without brackets.
Control& controlNamed(const std::string& ref) {
    const auto dot = ref.find('.');
    if (dot == std::string::npos) raise(errInvalidCall, ref + " names no control (form.control)");
    Form& f = formNamed(ref.substr(0, dot));
    std::string name = ref.substr(dot + 1);
    Integer index = -1;
    if (const auto open = name.find('('); open != std::string::npos) {
        index = static_cast<Integer>(std::atoi(name.c_str() + open + 1));
        name = name.substr(0, open);
    }
    Control* c = f.findControl(name, index);
    if (!c) raise(errInvalidCall, "window " + f.Name() + " has no control " + ref.substr(dot + 1));
    return *c;
}

std::string shownText(const Control& c) {
    switch (c.kind()) {
    case Kind::TextBox:
    case Kind::ListBox:
    case Kind::ComboBox: return c.Text();
    default: return c.Caption();
    }
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        // Doubling the backslash keeps a real line feed and a literal backslash followed by n
        // apart in the transcript.
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

// The line type main.txt "a ""b"" c" gives three words, the last being a "b" c. An opening quote
// counts only at the start of a word, and a quoted word that is not closed runs to the end of the
// line.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            for (++i; i < line.size(); ++i) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        w += '"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                w += line[i];
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        // Pushed even when empty, so "" is a word of its own and a step can name an empty text.
        words.push_back(std::move(w));
    }
    return words;
}

Player::Player(const std::string& scriptText, const std::string& transcriptPath) : out_(std::make_unique<Out>()) {
    std::istringstream in(scriptText);
    std::string text;
    // Blank lines and remarks are counted too, so the number in a failure matches the line of the
    // script.
    int line = 0;
    while (std::getline(in, text)) add(++line, text);
    const auto slash = transcriptPath.rfind('/');
    // "out/run.txt" gives "out/". A path without a slash leaves the folder empty, and pictures
    // then go to the current directory.
    folder_ = slash == std::string::npos ? std::string() : transcriptPath.substr(0, slash + 1);
    out_->file.open(transcriptPath, std::ios::out | std::ios::trunc | std::ios::binary);
    // Titles and prompts can hold line breaks; escaping them keeps one box on one transcript line.
    onShow = [this](const ShownBox& b) {
        if (b.kind == "Form") write("window " + b.prompt + " \"" + escaped(b.title) + "\"");
        else if (b.kind == "Beep") write("beep");
        else if (b.kind == "PopupMenu") write("menu " + b.prompt);
        else
            write("box " + b.kind + " \"" + escaped(b.title) + "\" " + std::to_string(b.buttons) + ": " +
                  escaped(b.prompt));
    };
}

Player::~Player() = default;

void Player::add(int line, const std::string& text) {
    std::string t = text;
    // getline cuts at the line feed, so a script with CRLF line ends still carries the carriage
    // return here.
    if (!t.empty() && t.back() == '\r') t.pop_back();
    std::size_t first = t.find_first_not_of(" \t");
    // A line that passes this test holds at least one word, which perform relies on when it reads
    // the first.
    if (first == std::string::npos || t[first] == '#') return;
    steps_.push_back({line, t.substr(first), splitWords(t)});
}

// The source is asked again when its line was blank or a remark, since add then queues nothing.
// Once it has returned false it is not called again. Its lines are numbered -1, -2 and so on,
// which tells them from script lines in fail.
bool Player::pending() {
    while (next_ >= steps_.size() && source && !sourceDone_) {
        std::string line;
        if (!source(line)) sourceDone_ = true;
        else add(--sourceLines_, line);
    }
    return next_ < steps_.size();
}

void Player::write(const std::string& line) {
    // The program's collector may write lines of its own first.
    if (beforeWrite && !writing_) {
        // beforeWrite may call write itself. The flag sends those lines straight to the file
        // instead of calling beforeWrite again without end.
        writing_ = true;
        beforeWrite();
        writing_ = false;
    }
    out_->file << line << '\n';
    // Flushed line by line because fail leaves through _Exit, which does not write out open
    // streams.
    out_->file.flush();
}

// This does not ask the source, so it stays false after the last step until pending has heard that
// there is no more.
bool Player::finished() const { return next_ >= steps_.size() && (!source || sourceDone_); }

void Player::run() {
    while (pending()) step();
}

void Player::fail(const std::string& why) {
    // A step the source gave has no line of the script: its number counts down from -1.
    std::string where = !current_ ? "the script"
                        : current_->line > 0
                            ? "line " + std::to_string(current_->line) + " (" + current_->text + ")"
                            : "step " + std::to_string(-current_->line) + " given (" + current_->text + ")";
    write("FAILED at " + where + ": " + why);
    std::cerr << "KELDAR-SCRIPT FAILED at " << where << ": " << why << std::endl;
    // Leaves at once from any depth of nested steps and modal windows; no destructor runs.
    std::_Exit(3);
}

// next_ moves on before the step runs, so steps played inside a modal window begin with the
// following one. The reference s stays valid meanwhile because steps are added at the end of a
// deque and none is removed.
void Player::step() {
    const Step& s = steps_[next_++];
    const Step* outer = current_;
    current_ = &s;
    write("> " + s.text);
    try {
        perform(s);
        // Pending events are handled inside the try, so an error that comes out of them counts
        // against this step.
        testing::flush();
    } catch (const Error& e) { fail(e.Description); } catch (const std::exception& e) {
        fail(e.what());
    }
    // current_ still names this step here, so a fail called from afterStep reports the right line.
    if (afterStep) afterStep();
    current_ = outer;
}

// Returns when the window is hidden or unloaded, which lets the handler that opened it go on.
// isLoaded is tested first, by address alone, so that Visible is not called on a form that is
// gone.
void Player::showModal(Form& form) {
    record({"Form", form.Name(), form.Caption(), 0, "", {}});
    // The steps that follow act in the window until it closes.
    while (isLoaded(&form) && form.Visible()) {
        // With no step left nothing would close the window, so the run fails instead of waiting.
        // current_ is by then back to the step that opened it, and the failure names that one.
        if (!pending()) fail("the script ended while window " + form.Name() + " was open");
        step();
    }
}

void Player::perform(const Step& s) {
    const auto& w = s.words;
    const std::string cmd = w[0];
    // Counts the words after the command name: need(2) asks for three words in all.
    auto need = [&](std::size_t n) {
        if (w.size() < n + 1) raise(errInvalidCall, cmd + " needs " + std::to_string(n) + " more word(s)");
    };
    // The program's own commands are looked up first, so one with a built-in name replaces the
    // built-in.
    if (auto it = commands.find(cmd); it != commands.end()) {
        it->second(std::vector<std::string>(w.begin() + 1, w.end()));
    } else if (cmd == "click" || cmd == "dblclick" || cmd == "rclick") {
        need(1);
        Control& c = controlNamed(w[1]);
        if (!c.Enabled() || !c.Visible()) raise(errInvalidCall, w[1] + " is not shown or not enabled");
        // A menu item has its handler called directly, whichever of the three click commands was
        // used; a point given with it is ignored.
        if (auto* m = dynamic_cast<Menu*>(&c)) {
            detail::HandlerScope scope;
            m->Click();
        } else if (cmd == "dblclick") {
            testing::dblClick(c);
        } else if (cmd == "rclick") {
            need(3);
            testing::mouseDown(c, vbRightButton, number(w[2]), number(w[3]));
            testing::mouseUp(c, vbRightButton, number(w[2]), number(w[3]));
        } else if (w.size() >= 4) {
            // The pointer arrives at the point before the button goes down, as a player's does.
            testing::mouseMove(c, number(w[2]), number(w[3]));
            testing::click(c, number(w[2]), number(w[3]));
        } else {
            testing::click(c);
        }
    } else if (cmd == "key") {
        need(2);
        const Integer code = keyCode(w[2]);
        const Integer shift = shiftMask(w, 3);
        // The dot decides: "main" sends the key to the form, "main.txtName" to that control.
        if (w[1].find('.') == std::string::npos) testing::key(formNamed(w[1]), code, shift);
        else testing::key(controlNamed(w[1]), code, shift);
    } else if (cmd == "type") {
        need(2);
        testing::type(controlNamed(w[1]), w[2]);
    } else if (cmd == "choose") {
        need(2);
        Control& c = controlNamed(w[1]);
        if (auto* tabs = dynamic_cast<SSTab*>(&c)) {
            // A tab by its caption (without the access key's "&") or its number.
            Integer index = -1;
            // Captions go before numbers, so a tab captioned "2" is taken ahead of the tab with
            // index 2. The first match ends the loop.
            for (Integer i = 0; i < tabs->Tabs() && index < 0; ++i)
                if (Replace(tabs->TabCaption(i), "&", "") == w[2]) index = i;
            if (index < 0 && !w[2].empty() && std::isdigit(static_cast<unsigned char>(w[2][0]))) index = number(w[2]);
            if (index < 0 || index >= tabs->Tabs()) raise(errInvalidCall, w[1] + " has no tab " + w[2]);
            testing::clickTab(*tabs, index);
            return;
        }
        auto* list = dynamic_cast<ListControl*>(&c);
        if (!list) raise(errInvalidCall, w[1] + " is not a list or tabs");
        Integer index = -1;
        // Trailing blanks of the entry are ignored, so padded entries can be named without them.
        // The word from the script is compared as written.
        for (Integer i = 0; i < list->ListCount() && index < 0; ++i)
            if (RTrim(list->List(i)) == w[2]) index = i;
        if (index < 0 && !w[2].empty() && std::isdigit(static_cast<unsigned char>(w[2][0]))) index = number(w[2]);
        if (index < 0 || index >= list->ListCount()) raise(errInvalidCall, w[1] + " has no entry " + w[2]);
        // The cast below holds as long as a ListControl that is not a ListBox is a ComboBox.
        if (auto* lb = dynamic_cast<ListBox*>(list)) testing::choose(*lb, index);
        else testing::choose(static_cast<ComboBox&>(*list), index);
    } else if (cmd == "answer") {
        need(1);
        // This step has to stand before the one that opens the box, because the box takes its
        // answer while that later step is still running.
        answer(answerNamed(w[1]));
    } else if (cmd == "answer-text") {
        need(1);
        answerText(w[1]);
    } else if (cmd == "menu") {
        need(1);
        chooseMenuItem(w[1]);
    } else if (cmd == "wait") {
        need(1);
        clock::advanceMs(number(w[1]));
    } else if (cmd == "tick") {
        need(1);
        auto* t = dynamic_cast<TimerControl*>(&controlNamed(w[1]));
        if (!t) raise(errInvalidCall, w[1] + " is not a timer");
        const int n = w.size() > 2 ? number(w[2]) : 1;
        for (int i = 0; i < n; ++i) {
            detail::HandlerScope scope;
            t->Tick();
        }
    } else if (cmd == "expect" || cmd == "expect-has") {
        need(2);
        const std::string shown = shownText(controlNamed(w[1]));
        // Words are not unescaped, so a text with line breaks cannot be matched by writing \n;
        // expect-has on a part of one line can. An empty word is found in any text.
        const bool ok = cmd == "expect" ? RTrim(shown) == w[2] : shown.find(w[2]) != std::string::npos;
        if (!ok) fail(w[1] + " shows \"" + escaped(shown) + "\", not \"" + w[2] + "\"");
    } else if (cmd == "expect-list") {
        need(2);
        auto* list = dynamic_cast<ListControl*>(&controlNamed(w[1]));
        if (!list) raise(errInvalidCall, w[1] + " is not a list");
        bool found = false;
        for (Integer i = 0; i < list->ListCount() && !found; ++i) found = list->List(i).find(w[2]) != std::string::npos;
        if (!found) fail(w[1] + " has no entry with \"" + w[2] + "\"");
    } else if (cmd == "expect-shown" || cmd == "expect-hidden") {
        need(1);
        // A window, or a control of one.
        bool shown = false;
        if (w[1].find('.') != std::string::npos) {
            shown = controlNamed(w[1]).Visible();
        } else {
            // A window that is not loaded counts as hidden here, while a control of such a window
            // raises an error in controlNamed.
            for (Form* f : Forms()) shown = shown || (UCase(f->Name()) == UCase(w[1]) && f->Visible());
        }
        if (shown != (cmd == "expect-shown")) fail(w[1] + (shown ? " is shown" : " is not shown"));
    } else if (cmd == "show") {
        need(1);
        describe(*this, formNamed(w[1]));
    } else if (cmd == "windows") {
        // Each loaded window with its place and outer size in twips.
        write("windows");
        for (Form* f : Forms()) {
            auto n = [](Single v) { return std::to_string(std::lround(v)); };
            std::string state = !f->Visible()                     ? " hidden"
                                : f->WindowState() == vbMinimized ? " minimized"
                                : f->WindowState() == vbMaximized ? " maximized"
                                                                  : "";
            write("  " + f->Name() + " " + n(f->Left()) + "," + n(f->Top()) + " " + n(f->Width()) + "x" +
                  n(f->Height()) + state);
        }
    } else if (cmd == "fits") {
        // What the window shows that does not fit its control; nothing more when all fits.
        need(1);
        const auto misfits = textsThatDoNotFit(formNamed(w[1]));
        write("fits " + w[1] + (misfits.empty() ? ": all" : ""));
        for (const std::string& m : misfits) write("  does not fit: " + m);
    } else if (cmd == "apart") {
        // The shown game windows cover none of one another.
        const auto overlaps = overlappingWindows();
        // The overlaps are all written before fail, which does not return.
        for (const std::string& o : overlaps) write("  overlap: " + o);
        if (!overlaps.empty()) fail("windows overlap: " + overlaps.front());
    } else if (cmd == "screenshot") {
        need(2);
        if (!testing::grab(formNamed(w[1])).save(QString::fromStdString(folder_ + w[2]), "PNG"))
            raise(errPathFileAccess, "cannot write " + w[2]);
    } else if (cmd == "screen") {
        need(1);
        // The whole screen as the window system shows it, frames included, once the window
        // manager has caught up with the last step.
        QElapsedTimer settle;
        settle.start();
        // Events are handled for about 700 ms, with short sleeps between, so the windows can
        // repaint before the picture is taken.
        while (settle.elapsed() < 700) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10);
        }
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || !screen->grabWindow(0).save(QString::fromStdString(folder_ + w[1]), "PNG"))
            raise(errPathFileAccess, "cannot write " + w[1]);
    } else if (cmd == "note") {
        need(1);
        write("note " + w[1]);
    } else {
        raise(errInvalidCall, "no command " + cmd);
    }
}

}  // namespace vb::script
