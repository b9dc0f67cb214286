#pragma once
// Driving forms from tests as a player would: clicks, keys and typing go through the same window
// events the game gets, so the forms' handlers run as they do in play. Nothing here waits.
#include <QImage>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/form.h"

namespace vb::testing {

// A left click in the middle of a control (or at x, y pixels inside it).
void click(Control& c);
void click(Control& c, int x, int y);
void dblClick(Control& c);
// A mouse button pressed and released at a point (pixels from the control's corner); button is
// vbLeftButton, vbRightButton or vbMiddleButton, shift the Shift/Ctrl/Alt mask.
void mouseDown(Control& c, Integer button, int x, int y, Integer shift = 0);
void mouseUp(Control& c, Integer button, int x, int y, Integer shift = 0);
void mouseMove(Control& c, int x, int y, Integer buttons = 0);
// Clicks (or double-clicks, with the left button) the form's own area.
void clickForm(Form& f, int x, int y, Integer button = vbLeftButton);
void dblClickForm(Form& f, int x, int y);
// Chooses an entry of a list or combo box as the player does (Click follows).
void choose(ListBox& list, Integer index);
void choose(ComboBox& combo, Integer index);
// Drags a scroll bar's thumb to a value (Scroll while dragging, Change at the release).
void dragThumb(ScrollBar& bar, Integer value);
// Clicks a tab of a tab control.
void clickTab(SSTab& tab, Integer index);
// A key (a language key code and Shift mask) pressed in the focused control of a form, or in a
// control given the focus first; text is the character the key types (empty for none).
void key(Form& f, Integer keyCode, Integer shift = 0, const std::string& text = "");
void key(Control& c, Integer keyCode, Integer shift = 0, const std::string& text = "");
// A key as the window system delivers it: to the focused widget of the active window, whatever
// that window is (a form, a message box, the font chooser), through every filter on the way.
void keyToActiveWindow(Integer keyCode, Integer shift = 0);
// Types text into a control, one key per character.
void type(Control& c, const std::string& text);
// A player at the real dialogs: each step waits until the topmost modal window (a modal form, a
// message box, the font chooser) has the given title, then acts on it (typically with
// keyToActiveWindow), while the program waits inside that window's loop. A step that finds no
// such window within a few seconds gives up: the modal windows are closed and failure() says why.
class ModalScript {
public:
    ModalScript();
    ~ModalScript();
    ModalScript& when(std::string title, std::function<void()> act);
    bool finished() const { return steps_.empty(); }
    const std::string& failure() const { return failure_; }
    // The titles of the modal windows the steps acted on, in order.
    const std::vector<std::string>& seen() const { return seen_; }

private:
    void poll();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::deque<std::pair<std::string, std::function<void()>>> steps_;
    std::vector<std::string> seen_;
    std::string failure_;
    int waited_ = 0;
};
// Lets pending window events run (posted keys, repaints, released forms).
void flush();
// What a form's window shows, frame and children included.
QImage grab(Form& f);
// The controls whose caption does not fit them in the installed fonts (labels by their wrapped
// height, buttons, check and option buttons and frames by their width; check and option buttons
// tall enough for two lines by their wrapped caption), each as "name: why".
// A form's test can ask for none.
std::vector<std::string> captionsThatDoNotFit(Form& f);

}  // namespace vb::testing
