#pragma once
// Starting a program and waiting for it, as WinExec (user32.h) starts one: from a program path and
// an argument list, never through a shell, so no path or argument can change the command. Both
// hand the started program the game's registry store (KELDAR_REGISTRY_DIR, also when the store
// was pointed elsewhere from inside the program). Programs not waited for are reaped later.
#include <string>
#include <vector>

#include "platform/win32/user32.h"

namespace win32 {

// Starts the program and returns when it has ended or after waitMs milliseconds, whichever comes
// first. Its console output goes where the game's goes (showCommand has no other meaning here).
// The results of WinExec: 33 when it started, 2 when there is no such file, 11 when it cannot be
// started.
Long WinExecAndWait(const std::string& program, const std::vector<std::string>& arguments, Integer showCommand,
                    Long waitMs);

}  // namespace win32
