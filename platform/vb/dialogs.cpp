/*
 * Sends message boxes, input boxes and beeps to one replaceable driver kept in a function-local
 * static. MsgBox and InputBox count themselves as an open modal dialog, put the program's title in
 * place of an empty one and hand over to that driver. The console driver and the scripted driver
 * share one default-button rule, so a box nobody answered gives the same result under either.
 */
#include "platform/vb/dialogs.h"

#include <iostream>

#include "platform/vb/program.h"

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

// Never holds null: it starts with the console driver, and setDialogDriver puts a fresh one in
// place of null, so dialogDriver dereferences it unchecked.
std::shared_ptr<DialogDriver>& current() {
    static std::shared_ptr<DialogDriver> d = std::make_shared<ConsoleDialogs>();
    return d;
}

int gModalDepth = 0;

}  // namespace

int defaultAnswer(int buttons) {
    // Rows are button sets, columns the default button; short sets repeat their last button.
    // vbYesNo + vbDefaultButton2 is 260: 260 & 7 = 4 and 260 >> 8 = 1, which gives vbNo.
    static const int sets[6][3] = {{vbOK, vbOK, vbOK},      {vbOK, vbCancel, vbCancel}, {vbAbort, vbRetry, vbIgnore},
                                   {vbYes, vbNo, vbCancel}, {vbYes, vbNo, vbNo},        {vbRetry, vbCancel, vbCancel}};
    int set = buttons & 7;
    if (set > 5) set = 0;
    int which = (buttons >> 8) & 3;
    if (which > 2) which = 0;
    return sets[set][which];
}

void ScriptedBoxes::record(const ShownBox& b) {
    shown.push_back(b);
    // Runs before the caller looks at its queue, so an answer queued from onShow serves this same
    // box.
    if (onShow) onShow(b);
}

int ScriptedBoxes::msgBox(const std::string& prompt, int buttons, const std::string& title) {
    record({"MsgBox", prompt, title, buttons, "", {}});
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return defaultAnswer(buttons);
}

std::string ScriptedBoxes::inputBox(const std::string& prompt, const std::string& title,
                                    const std::string& defaultText) {
    record({"InputBox", prompt, title, 0, defaultText, {}});
    if (!texts_.empty()) {
        std::string t = texts_.front();
        texts_.pop_front();
        return t;
    }
    return defaultText;
}

void ScriptedBoxes::beep() { record({"Beep", "", "", 0, "", {}}); }

int ScriptedBoxes::beeps() const {
    int n = 0;
    for (const auto& b : shown)
        if (b.kind == "Beep") ++n;
    return n;
}

void setDialogDriver(std::shared_ptr<DialogDriver> driver) {
    current() = driver ? std::move(driver) : std::make_shared<ConsoleDialogs>();
}

DialogDriver& dialogDriver() { return *current(); }

bool ModalOpen() { return gModalDepth > 0; }
ModalScope::ModalScope() { ++gModalDepth; }
ModalScope::~ModalScope() { --gModalDepth; }

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    // The destructor lowers the count even if the driver throws.
    ModalScope modal;
    return dialogDriver().msgBox(prompt, buttons, title.empty() ? App::Title() : title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    ModalScope modal;
    return dialogDriver().inputBox(prompt, title.empty() ? App::Title() : title, defaultText);
}

void Beep() { dialogDriver().beep(); }

}  // namespace vb
