#pragma once
// The program played from a script for the whole-game checks (README, "Tools"): with the
// environment variable KELDAR_SCRIPT naming a script, the program runs on a fixed clock with a fixed
// random start and a sound library that only records, the script player answers its dialogs, and
// the transcript (the steps, boxes, message lines, combat lines and sound calls) goes to the file
// KELDAR_TRANSCRIPT names (else the script's name with ".out" added).
#include <functional>
#include <string>

namespace vb::script {
class Player;
}

namespace keldar {

bool kelScriptRequested();
// Before Main: the clock, the random start, the sound library, the player as the dialog driver.
void kelPrepareScriptRun();
// The same for a script given as text, its transcript written to transcriptPath; the player, so that
// a program may give it steps of its own (Player::source).
vb::script::Player& kelPrepareScriptPlay(const std::string& scriptText, const std::string& transcriptPath);
// Once the event loop runs: plays the script, then ends the program in order.
void kelPlayScript();
// The whole program played from a script: prepare (kelPrepareScriptRun, or a program's own call of
// kelPrepareScriptPlay) runs before Main, the steps once the event loop runs. The exit status.
int kelRunScriptedProgram(int& argc, char** argv, const std::function<void()>& prepare);

}  // namespace keldar
