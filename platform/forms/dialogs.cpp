/*
 * Supplies the windows' side of dialogs: defaults that show nothing, a lookup for the driver to
 * use, and a scripted driver that plays queued answers. The lookup returns the installed driver if
 * it can run windows, otherwise a fallback whose boxes still go to the installed one. The scripted
 * driver records each window first, then takes its answer from the front of the queue for that
 * kind of window.
 */
#include "platform/forms/dialogs.h"

#include "platform/forms/form.h"
#include "platform/vb/strings.h"

namespace vb {

void WindowDialogDriver::showModal(Form& form) { form.Hide(); }
Menu* WindowDialogDriver::popupMenu(Menu&, int, int, int) { return nullptr; }
bool WindowDialogDriver::chooseFont(const std::string&, long, FontChoice&) { return false; }

namespace {

// What a driver of boxes alone does with windows; its boxes are the installed driver's.
class NoWindows : public WindowDialogDriver {
public:
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override {
        return dialogDriver().msgBox(prompt, buttons, title);
    }
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
        return dialogDriver().inputBox(prompt, title, defaultText);
    }
    void beep() override { dialogDriver().beep(); }
};

}  // namespace

WindowDialogDriver& windowDialogDriver() {
    // The cast is made on each call, so a driver installed later is picked up. The fallback holds
    // no state and can be shared.
    if (auto* d = dynamic_cast<WindowDialogDriver*>(&dialogDriver())) return *d;
    static NoWindows none;
    return none;
}

namespace {

// "&File" becomes "File" and "Save && Exit" becomes "Save & Exit"; a lone mark at the end is
// dropped.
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
        // For "File/Open" the first visible match for "File" is searched for "Open". The search
        // stays in that submenu, even if a later sibling has the same caption.
        return find(*m, path.substr(slash + 1));
    }
    return nullptr;
}

}  // namespace

void ScriptedDialogs::showModal(Form& form) {
    record({"Form", form.Name(), form.Caption(), 0, "", {}});
    // Only the front script is looked at: one for another form stays queued and holds back those
    // behind it. An empty name fits whichever form comes next.
    if (!modal_.empty() && (modal_.front().first.empty() || UCase(modal_.front().first) == UCase(form.Name()))) {
        // The script leaves the queue before it runs, because the action may show another modal
        // form that reads the same queue.
        auto action = std::move(modal_.front().second);
        modal_.pop_front();
        if (action) action(form);
    }
    // The action may have unloaded the form, so that is checked before the form is asked anything.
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
    // A disabled entry can be named but not chosen: the menu closes as if nothing was picked.
    return m->Enabled() ? m : nullptr;
}

bool ScriptedDialogs::chooseFont(const std::string& title, long, FontChoice& font) {
    record({"Font", "", title, 0, font.name, {}});
    if (fonts_.empty()) return false;
    font = fonts_.front();
    fonts_.pop_front();
    return true;
}

}  // namespace vb
