#pragma once
// The program played from a script for the whole-game checks (README, "Tools"): with the
// environment variable KELDAR_SCRIPT naming a script, the program runs on a fixed clock with a fixed
// random start and a sound library that only records, the script player answers its dialogs, and
// the transcript (the steps, boxes, message lines, combat lines and sound calls) goes to the file
// KELDAR_TRANSCRIPT names (else the script's name with ".out" added).
namespace keldar {

bool kelScriptRequested();
// Before Main: the clock, the random start, the sound library, the player as the dialog driver.
void kelPrepareScriptRun();
// Once the event loop runs: plays the script, then ends the program in order.
void kelPlayScript();

}  // namespace keldar
