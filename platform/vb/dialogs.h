#pragma once
// Message boxes, input boxes and the beep go through one dialog driver. Plain C++: the rules and the
// data layer ask their questions here without linking any window system. The windows' half of the
// driver (modal forms, pop-up menus, the font chooser) and the driver that shows real dialogs live in
// platform/forms/dialogs.h; tests install a scripted driver that records every box and gives the
// scripted answers, so nothing in a test ever blocks.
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
// Beeps are recorded as kind "Beep". A driver of the windows adds modal forms as kind "Form" (prompt:
// the form's name, title: its caption), pop-up menus as "PopupMenu" (prompt: the menu's name, items:
// its visible entries) and the font chooser as "Font" (title: its title, defaultText: the font it
// opened with).
struct ShownBox {
    std::string kind;  // "MsgBox", "InputBox", "Form", "PopupMenu", "Font" or "Beep"
    std::string prompt;
    std::string title;
    int buttons = 0;
    std::string defaultText;
    // A pop-up menu's visible entries in order: the caption, "[x] " before a checked one, "(off) "
    // before a disabled one, "-" for a separator, a submenu's entries after "caption/".
    std::vector<std::string> items;
    int buttonSet() const { return buttons & 7; }
    int icon() const { return buttons & 0x70; }
};

class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    virtual int msgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // The typed text, or the empty text when cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& title,
                                 const std::string& defaultText) = 0;
    virtual void beep() {}
};

// Records every box and answers from a script; with nothing scripted it answers the box's
// default button (OK, Yes, Abort or Retry, or the one vbDefaultButtonN picks) and, for an input
// box, its default text.
class ScriptedBoxes : public virtual DialogDriver {
public:
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    void beep() override;
    void answer(int msgBoxResult) { answers_.push_back(msgBoxResult); }
    void answerText(std::string text) { texts_.push_back(std::move(text)); }
    int beeps() const;
    // Called with each box before it is answered (a test may act on the program there).
    std::function<void(const ShownBox&)> onShow;
    std::vector<ShownBox> shown;
    // Forgets what was shown and every answer not yet given.
    virtual void clear() {
        shown.clear();
        answers_.clear();
        texts_.clear();
    }

protected:
    void record(const ShownBox& b);

private:
    std::deque<int> answers_;
    std::deque<std::string> texts_;
};

// The button a box answers when nothing else is chosen.
int defaultAnswer(int buttons);

// Without a driver installed (or after installing null) the boxes go to the error stream and the
// default button answers.
void setDialogDriver(std::shared_ptr<DialogDriver> driver);
DialogDriver& dialogDriver();

// True while a message box, input box or modal form is open (timers that must not act on a
// half-finished action test it). A ModalScope counts one such dialog for its lifetime.
bool ModalOpen();
struct ModalScope {
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// A box without a title shows the program's (App::Title).
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");
std::string InputBox(const std::string& prompt, const std::string& title = "", const std::string& defaultText = "");
// The system beep; goes through the dialog driver so tests can count it.
void Beep();

}  // namespace vb
