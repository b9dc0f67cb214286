#pragma once
// What a test can leave behind in the process, put back as a fresh process has it, so that a
// test passes or fails the same whether it runs alone, after others, or shuffled among them.
// `.ci/check-world-reset` fails when a mutable global of the game is named in neither reset.
#include <type_traits>

namespace keldar::test {

// The game's records, tables and rules state: every global to the value it had when the program
// started (tables empty, records blank, indexes 0, flags as defined), every file closed, the clock
// on the system's, the random generator at its start with Randomize unfixed and nothing scripted,
// the settings store, the program's folder, title and help file back to the environment's, the
// command line empty, the message and combat line recorders, a scripted box driver, and vb::End
// throwing vb::ProgramEnd (a test must never end its program).
void resetRules();
// The windows' state: every form unloaded, the screen, the hooked windows, the window slots, the
// drawing surfaces, the sound library (on a recording back-end: no test opens a device unless it
// asks), the key queue, the monster area, the calls the windows gave the rules, and a scripted
// dialog driver.
void resetWindows();
// Both, the windows first (unloading a form can still touch the rules' state), ending on a scripted
// driver for boxes and the windows' dialogs.
void resetWorld();

// A global back to the value it had when the program started: the first call keeps that value,
// and the test entry makes it (a reset) before any test runs.
template <auto& Global>
void fresh() {
    static const std::remove_cvref_t<decltype(Global)> start = Global;
    Global = start;
}

}  // namespace keldar::test
