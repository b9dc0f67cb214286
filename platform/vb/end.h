#pragma once
// The End statement: the program stops at once with every file closed. Tests install a handler
// that throws ProgramEnd instead, so they can see where a run would have stopped.
#include <functional>

namespace vb {

// Thrown by a test's end handler. It is not a run-time error: error guards let it pass.
struct ProgramEnd {};

// Closes every file, then runs the end handler; unless it throws, the process then exits with
// code 0 (its output flushed, without running the destructors of static objects).
[[noreturn]] void End();
// The handler may throw ProgramEnd (tests) or return; nullptr restores the default.
void setEndHandler(std::function<void()> handler);

}  // namespace vb
