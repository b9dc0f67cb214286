#include "platform/forms/dialogs.h"

#include <iostream>

#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/vb/strings.h"

namespace vb {

namespace {

// Without a window system: the text goes to the error stream and the default button answers.
class ConsoleDialogs : public DialogDriver {
public:
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override {
        std::cerr << "[" << title << "] " << prompt << "\n";
        return defaultAnswer(buttons);
    }
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        std::cerr << "[" << title << "] " << prompt << "\n";
        return defaultText;
    }
};

std::shared_ptr<DialogDriver>& current() {
    static std::shared_ptr<DialogDriver> d = std::make_shared<ConsoleDialogs>();
    return d;
}

}  // namespace

int defaultAnswer(int buttons) {
    static const int sets[6][3] = {{vbOK, vbOK, vbOK},          {vbOK, vbCancel, vbCancel},
                                   {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
                                   {vbYes, vbNo, vbNo},          {vbRetry, vbCancel, vbCancel}};
    int set = buttons & 7;
    if (set > 5) set = 0;
    int which = (buttons >> 8) & 3;
    if (which > 2) which = 0;
    return sets[set][which];
}

void ScriptedDialogs::record(const ShownBox& b) {
    shown.push_back(b);
    if (onShow) onShow(b);
}

int ScriptedDialogs::msgBox(const std::string& prompt, int buttons, const std::string& title) {
    record({"MsgBox", prompt, title, buttons, "", {}});
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return defaultAnswer(buttons);
}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    record({"InputBox", prompt, title, 0, defaultText, {}});
    if (!texts_.empty()) {
        std::string t = texts_.front();
        texts_.pop_front();
        return t;
    }
    return defaultText;
}

void setDialogDriver(std::shared_ptr<DialogDriver> driver) {
    current() = driver ? std::move(driver) : std::make_shared<ConsoleDialogs>();
}

DialogDriver& dialogDriver() { return *current(); }

// --- Modal forms, menus, fonts and beeps ---

void DialogDriver::showModal(Form& form) { form.Hide(); }
Menu* DialogDriver::popupMenu(Menu&, int, int, int) { return nullptr; }
bool DialogDriver::chooseFont(const std::string&, long, FontChoice&) { return false; }

namespace {

std::string withoutMarks(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&') {
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += '&', ++i;
            continue;
        }
        out += caption[i];
    }
    return out;
}

void describe(Menu& menu, const std::string& prefix, std::vector<std::string>& out) {
    for (Menu* m : menu.entries()) {
        if (!m->Visible()) continue;
        if (m->isSeparator()) {
            out.push_back(prefix + "-");
            continue;
        }
        std::string line = prefix;
        if (m->Checked()) line += "[x] ";
        if (!m->Enabled()) line += "(off) ";
        line += m->Caption();
        out.push_back(line);
        if (!m->entries().empty()) describe(*m, prefix + m->Caption() + "/", out);
    }
}

Menu* find(Menu& menu, const std::string& path) {
    size_t slash = path.find('/');
    std::string head = slash == std::string::npos ? path : path.substr(0, slash);
    for (Menu* m : menu.entries()) {
        if (!m->Visible() || m->isSeparator()) continue;
        if (m->Caption() != head && withoutMarks(m->Caption()) != head) continue;
        if (slash == std::string::npos) return m;
        return find(*m, path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace

void ScriptedDialogs::showModal(Form& form) {
    record({"Form", form.Name(), form.Caption(), 0, "", {}});
    if (!modal_.empty() && (modal_.front().first.empty() || UCase(modal_.front().first) == UCase(form.Name()))) {
        auto action = std::move(modal_.front().second);
        modal_.pop_front();
        if (action) action(form);
    }
    if (isLoaded(&form) && form.Visible()) form.Hide();
}

Menu* ScriptedDialogs::popupMenu(Menu& menu, int, int, int) {
    ShownBox b{"PopupMenu", menu.Name(), menu.Caption(), 0, "", {}};
    describe(menu, "", b.items);
    record(b);
    if (menuChoices_.empty()) return nullptr;
    std::string choice = menuChoices_.front();
    menuChoices_.pop_front();
    if (choice.empty()) return nullptr;
    Menu* m = find(menu, choice);
    if (!m) raise(errNotHandled, "The menu " + menu.Name() + " has no entry " + choice);
    return m->Enabled() ? m : nullptr;
}

bool ScriptedDialogs::chooseFont(const std::string& title, long, FontChoice& font) {
    record({"Font", "", title, 0, font.name, {}});
    if (fonts_.empty()) return false;
    font = fonts_.front();
    fonts_.pop_front();
    return true;
}

void ScriptedDialogs::beep() { record({"Beep", "", "", 0, "", {}}); }

int ScriptedDialogs::beeps() const {
    int n = 0;
    for (const auto& b : shown)
        if (b.kind == "Beep") ++n;
    return n;
}

namespace {
int gModalDepth = 0;
}

bool ModalOpen() { return gModalDepth > 0; }
ModalScope::ModalScope() { ++gModalDepth; }
ModalScope::~ModalScope() { --gModalDepth; }

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    ModalScope modal;
    return dialogDriver().msgBox(prompt, buttons, title.empty() ? App::Title() : title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    ModalScope modal;
    return dialogDriver().inputBox(prompt, title.empty() ? App::Title() : title, defaultText);
}

}  // namespace vb
