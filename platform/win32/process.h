#pragma once
// Starting other programs, as WinExec does, but always from a program path and an argument list,
// never through a shell, so no path or argument can change the command. The started program
// sees the same registry store as the game (KELDAR_REGISTRY_DIR is handed on).
#include <string>
#include <vector>

namespace win32 {

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

// WinExec's results: above 31 when the program started.
constexpr long WINEXEC_STARTED = 33;
constexpr long ERROR_BAD_FORMAT = 11;

// Starts the program. With waitMs above 0 it returns when the program has ended or after waitMs
// milliseconds, whichever comes first; with 0 it returns at once. The started program's console
// output goes where the game's goes (cmdShow has no other meaning here). Returns
// WINEXEC_STARTED, 2 (file not found) when there is no such program, ERROR_BAD_FORMAT when it
// cannot be run.
long WinExec(const std::string& program, const std::vector<std::string>& args, int cmdShow, int waitMs = 0);

}  // namespace win32
