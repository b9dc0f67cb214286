#pragma once
// Message boxes, input boxes, modal windows, pop-up menus, the font chooser and the beep go through
// one dialog driver. The game installs the driver that shows real dialogs (windowDialogs()); tests
// install a scripted driver that records every box and gives the scripted answers, so nothing in a
// test ever blocks.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vb {

class Form;
class Menu;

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
// Modal forms are recorded as kind "Form" (prompt: the form's name, title: its caption), pop-up
// menus as "PopupMenu" (prompt: the menu's name, items: its visible entries), the font chooser as
// "Font" (title: its title, defaultText: the font it opened with) and beeps as "Beep".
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

// A font as the font chooser returns it.
struct FontChoice {
    std::string name;
    float size = 8;
    bool bold = false, italic = false, underline = false, strikethrough = false;
};

class DialogDriver {
public:
    virtual ~DialogDriver() = default;
    virtual int msgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // The typed text, or the empty text when cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
    // Runs a form shown modally until it is hidden or unloaded. Without a window system the form
    // is hidden at once.
    virtual void showModal(Form& form);
    // Shows a pop-up menu at a screen position until it closes; returns the entry chosen (its Click
    // is raised by the caller), or null.
    virtual Menu* popupMenu(Menu& menu, int flags, int screenX, int screenY);
    // The font chooser, opened on font; false when cancelled.
    virtual bool chooseFont(const std::string& title, long flags, FontChoice& font);
    virtual void beep() {}
};

// Records every box and answers from a script; with nothing scripted it answers the box's
// default button (OK, Yes, Abort or Retry, or the one vbDefaultButtonN picks) and, for an input
// box, its default text.
// A modal form shown with no action scripted for it is hidden at once; a pop-up menu with no
// choice scripted closes without one; the font chooser without a scripted font is cancelled.
class ScriptedDialogs : public DialogDriver {
public:
    int msgBox(const std::string& prompt, int buttons, const std::string& title) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) override;
    void showModal(Form& form) override;
    Menu* popupMenu(Menu& menu, int flags, int screenX, int screenY) override;
    bool chooseFont(const std::string& title, long flags, FontChoice& font) override;
    void beep() override;
    void answer(int msgBoxResult) { answers_.push_back(msgBoxResult); }
    void answerText(std::string text) { texts_.push_back(std::move(text)); }
    // What the player does in the next modal form of that name while it is shown (click its
    // buttons, type into it); a form the action leaves shown is hidden afterwards.
    void onModal(std::string formName, std::function<void(Form&)> action) {
        modal_.push_back({std::move(formName), std::move(action)});
    }
    // The entry the next pop-up menu chooses, by its caption with or without the "&" marks, a
    // submenu's entry as "submenu/entry"; "" closes the menu without a choice.
    void chooseMenuItem(std::string caption) { menuChoices_.push_back(std::move(caption)); }
    void answerFont(FontChoice font) { fonts_.push_back(std::move(font)); }
    int beeps() const;
    // Called with each box before it is answered (a test may act on the program there).
    std::function<void(const ShownBox&)> onShow;
    std::vector<ShownBox> shown;
    void clear() {
        shown.clear();
        answers_.clear();
        texts_.clear();
        modal_.clear();
        menuChoices_.clear();
        fonts_.clear();
    }

protected:
    void record(const ShownBox& b);

private:
    std::deque<int> answers_;
    std::deque<std::string> texts_;
    std::deque<std::pair<std::string, std::function<void(Form&)>>> modal_;
    std::deque<std::string> menuChoices_;
    std::deque<FontChoice> fonts_;
};

// The driver that shows real dialogs, menus and modal windows (Qt).
std::shared_ptr<DialogDriver> windowDialogs();

// The button a box answers when nothing else is chosen.
int defaultAnswer(int buttons);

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

}  // namespace vb
