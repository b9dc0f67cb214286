#pragma once
// Message boxes, input boxes and modal windows go through one dialog driver. The game installs the
// driver that shows real dialogs; tests install a scripted driver that records every box and gives
// the scripted answers, so nothing in a test ever blocks.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vb {

// MsgBox buttons, icons and defaults, and its answers, with the language's values.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// What a box showed: its text, title, the button set (buttons & 7), icon (buttons & 0x70) and default.
struct ShownBox {
    std::string kind;  // "MsgBox" or "InputBox"
    std::string prompt;
    std::string title;
    int buttons = 0;
    std::string defaultText;
    int buttonSet() const { return buttons & 7; }
    int icon() const { return buttons & 0x70; }
};

class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    virtual int msgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // The typed text, or the empty text when cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
};

// Records every box and answers from a script; with nothing scripted it answers the box's
// default button (OK, Yes, Abort or Retry, or the one vbDefaultButtonN picks) and, for an input
// box, its default text.
class ScriptedDialogs : public DialogDriver {
public:
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    void answer(int msgBoxResult) { answers_.push_back(msgBoxResult); }
    void answerText(std::string text) { texts_.push_back(std::move(text)); }
    // Called with each box before it is answered (a test may act on the program there).
    std::function<void(const ShownBox&)> onShow;
    std::vector<ShownBox> shown;
    void clear() {
        shown.clear();
        answers_.clear();
        texts_.clear();
    }

private:
    std::deque<int> answers_;
    std::deque<std::string> texts_;
};

// The button a box answers when nothing else is chosen.
int defaultAnswer(int buttons);

void setDialogDriver(std::shared_ptr<DialogDriver> driver);
DialogDriver& dialogDriver();

// The title a box without one shows: the program's title.
const std::string& appTitle();

int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");
std::string InputBox(const std::string& prompt, const std::string& title = "", const std::string& defaultText = "");

}  // namespace vb
