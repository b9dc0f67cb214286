#pragma once
// The End statement: the program stops at once, closing every file. Tests install a handler that
// records the call instead; the caller then leaves its procedure.
#include <functional>

namespace vb {

void End();
// An empty handler restores the default (close every file, exit the process).
void setEndHandler(std::function<void()> handler);

}  // namespace vb
