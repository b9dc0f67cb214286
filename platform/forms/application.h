#pragma once
// The window system's application object for the program's whole run.
#include <functional>

class QImage;

namespace vb {

// Makes the application object from the command line, prepares the fonts the windows use, runs
// start, then runs the window system's event loop until the program ends; returns its exit code.
// afterStart, when given, runs once the event loop has begun (after every window start showed).
// early, when given, runs as soon as the application object exists, before the fonts: work it
// begins on a thread of its own overlaps their set-up without delaying the window system's own.
int runApplication(int& argc, char** argv, const std::function<void()>& start,
                   const std::function<void()>& afterStart = {}, const std::function<void()>& early = {});

// The icon of every window whose form has no Icon of its own (the frame, its child windows when
// minimised, the dialogs and message boxes), in place of the window system's default.
void setProgramIcon(const QImage& icon);

}  // namespace vb
