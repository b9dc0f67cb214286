#pragma once
// A player that plays the program from a script: one line per step (a click, a key, typed text, an
// answer for a coming box, the test clock moved on, a check of what a window shows). It is the
// program's dialog driver, so message boxes, input boxes and modal windows never wait: the answer
// a step queued is given, and while a modal window is open the script's next steps act in it until
// it closes. Everything it sees (the steps, the boxes, and what the program adds through write) goes
// into a transcript, one line each. A step that fails writes why and ends the process with
// status 3.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/dialogs.h"

namespace vb {
class Control;
}

namespace vb::script {

class Player : public ScriptedDialogs {
public:
    // The script's text; the transcript is written to transcriptPath (pictures the script takes
    // go beside it).
    Player(const std::string& scriptText, const std::string& transcriptPath);
    ~Player() override;

    // Commands of the program's own (name → action on the step's words after the name; an action
    // reports a failure by throwing vb::Error or calling fail).
    std::map<std::string, std::function<void(const std::vector<std::string>&)>> commands;
    // Called before a line is written and after each step, so the program can write what it
    // collected (the sound calls) in order.
    std::function<void()> beforeWrite;
    // Called once each step is done.
    std::function<void()> afterStep;
    // Where the steps come from once the script's own are played: a program that decides each step
    // from what the game shows (a player of its own) puts the next line into its argument and
    // returns true, or returns false when it has no more. It is asked only when a step is due, so it
    // sees everything the steps before brought about.
    std::function<bool(std::string&)> source;

    // A line in the transcript.
    void write(const std::string& line);
    // Runs every step left; returns when the script is done.
    void run();
    bool finished() const;
    // Writes the failure of the current step and ends the process.
    [[noreturn]] void fail(const std::string& why);
    // The folder of the transcript, with a trailing "/".
    const std::string& folder() const { return folder_; }

    void showModal(Form& form) override;

private:
    struct Step {
        int line = 0;
        std::string text;
        std::vector<std::string> words;
    };
    void step();
    void perform(const Step& s);
    void add(int line, const std::string& text);
    // True when a step is waiting (the source asked for one when the script's own are played).
    bool pending();
    // A deque: a step in progress stays where it is while the source adds the next ones.
    std::deque<Step> steps_;
    int sourceLines_ = 0;
    bool sourceDone_ = false;
    std::size_t next_ = 0;
    const Step* current_ = nullptr;
    std::string folder_;
    struct Out;
    std::unique_ptr<Out> out_;
    bool writing_ = false;
};

// The control a step names, "form.control" or "form.control(index)", of the loaded windows; throws
// vb::Error when there is none.
Control& controlNamed(const std::string& ref);
// What a control shows: a text or list box its text, any other control its caption.
std::string shownText(const Control& c);

// Splits a step into words: blanks separate them, a double-quoted word keeps its blanks ("" inside
// stands for one quote).
std::vector<std::string> splitWords(const std::string& line);
// A text on one line: a carriage return written "\r", a line feed "\n", a tab "\t", a backslash "\\".
std::string escaped(const std::string& text);

}  // namespace vb::script
