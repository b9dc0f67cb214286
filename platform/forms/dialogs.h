#pragma once
// The windows' half of the dialog driver: modal forms, pop-up menus and the font chooser. The boxes
// and the beep are in platform/vb/dialogs.h. The game installs the driver that shows real dialogs
// (windowDialogs()); tests install ScriptedDialogs, which scripts and records all of it, so nothing
// in a test ever blocks.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vb/dialogs.h"

namespace vb {

class Form;
class Menu;

// A font as the font chooser returns it.
struct FontChoice {
    std::string name;
    float size = 8;
    bool bold = false, italic = false, underline = false, strikethrough = false;
};

// A dialog driver that can also run windows. With an installed driver that is not one (a driver of
// boxes alone), a modal form is hidden at once, a pop-up menu chooses nothing and the font chooser
// is cancelled: the defaults below.
class WindowDialogDriver : public virtual DialogDriver {
public:
    // Runs a form shown modally until it is hidden or unloaded. Without a window system the form
    // is hidden at once.
    virtual void showModal(Form& form);
    // Shows a pop-up menu at a screen position until it closes; returns the entry chosen (its Click
    // is raised by the caller), or null.
    virtual Menu* popupMenu(Menu& menu, int flags, int screenX, int screenY);
    // The font chooser, opened on font; false when cancelled.
    virtual bool chooseFont(const std::string& title, long flags, FontChoice& font);
};

// The installed driver's windows' half (the defaults above when it has none).
WindowDialogDriver& windowDialogDriver();

// Scripted boxes, and windows: a modal form shown with no action scripted for it is hidden at
// once; a pop-up menu with no choice scripted closes without one; the font chooser without a
// scripted font is cancelled. Each is recorded in `shown` with the boxes.
class ScriptedDialogs : public ScriptedBoxes, public WindowDialogDriver {
public:
    void showModal(Form& form) override;
    Menu* popupMenu(Menu& menu, int flags, int screenX, int screenY) override;
    bool chooseFont(const std::string& title, long flags, FontChoice& font) override;
    // What the player does in the next modal form of that name while it is shown (click its
    // buttons, type into it); a form the action leaves shown is hidden afterwards.
    void onModal(std::string formName, std::function<void(Form&)> action) {
        modal_.push_back({std::move(formName), std::move(action)});
    }
    // The entry the next pop-up menu chooses, by its caption with or without the "&" marks, a
    // submenu's entry as "submenu/entry"; "" closes the menu without a choice.
    void chooseMenuItem(std::string caption) { menuChoices_.push_back(std::move(caption)); }
    void answerFont(FontChoice font) { fonts_.push_back(std::move(font)); }
    void clear() override {
        ScriptedBoxes::clear();
        modal_.clear();
        menuChoices_.clear();
        fonts_.clear();
    }

private:
    std::deque<std::pair<std::string, std::function<void(Form&)>>> modal_;
    std::deque<std::string> menuChoices_;
    std::deque<FontChoice> fonts_;
};

// The driver that shows real dialogs, menus and modal windows (Qt).
std::shared_ptr<WindowDialogDriver> windowDialogs();

}  // namespace vb
