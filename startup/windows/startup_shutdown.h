#pragma once
// The program's start and end: Main reads the switches, refuses a second copy, shows the welcome
// window while every loading step runs in its order, and shows the main window; kelEndProgram
// releases everything in order and ends the process.
#include <functional>
#include <string>
#include <vector>

namespace keldar {

// The program's entry, run once. Returns when the main window is shown.
void Main();
// Main with the error sinks the program sets first: problems of the settings store and errors
// escaping a window event go to the error log like every other error.
void kelStartProgram();

// Releases the drawing surfaces, the sound and the help, unloads the windows, closes every file
// and ends the process. Saves nothing.
[[noreturn]] void kelEndProgram();

// Sets gbDebug ("/DEBUG"), gbDebugFile (no "/NODEBUGFILE") and gbNoFX ("/NOFX"): each switch
// found anywhere in the command line, letter case counting.
void kelReadSwitches(const std::string& commandLine);

// Runs start-up steps in order. A step failing with a run-time error it does not handle asks
// whether to go on: Yes skips that step, No ends the program.
void kelRunStartUpSteps(const std::vector<std::function<void()>>& steps);

}  // namespace keldar
