#include "platform/forms/dialogs.h"

#include <iostream>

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

int ScriptedDialogs::msgBox(const std::string& prompt, int buttons, const std::string& title) {
    ShownBox b{"MsgBox", prompt, title, buttons, ""};
    shown.push_back(b);
    if (onShow) onShow(b);
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return defaultAnswer(buttons);
}

std::string ScriptedDialogs::inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    ShownBox b{"InputBox", prompt, title, 0, defaultText};
    shown.push_back(b);
    if (onShow) onShow(b);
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

const std::string& appTitle() {
    static const std::string t = "Keldar II";
    return t;
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    return dialogDriver().msgBox(prompt, buttons, title.empty() ? appTitle() : title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    return dialogDriver().inputBox(prompt, title.empty() ? appTitle() : title, defaultText);
}

}  // namespace vb
