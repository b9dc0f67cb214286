// The program's entry: the application object, the dialog driver, then Main.
//
// With the environment variable KELDAR_TEST_STARTUP set (to anything but the empty text) the
// program runs for tests: every message box is answered with its default button and written to
// the error stream as one line
//     KELDAR-BOX<TAB>kind<TAB>title<TAB>buttons<TAB>text
// (buttons as the number of the box's style; in the text a carriage return is written "\r", a
// line feed "\n", a tab "\t" and a backslash "\\"), and the program ends in order as soon as its
// main window is shown, after writing the line "KELDAR-SHOWN" (the start-up measurement's mark),
// and writes "KELDAR-CLOSED" once its windows are closed and its files saved, before it exits.
// With KELDAR_SCRIPT naming a play script the program plays it instead (shell/script_run.h).
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/form.h"
#include "platform/forms/script_player.h"
#include "platform/sound/sound_libraries.h"
#include "platform/vb/program.h"
#include "platform/vb/vb.h"
#include "shell/script_run.h"
#include "startup/windows/startup_shutdown.h"

namespace {

std::shared_ptr<vb::DialogDriver> testDialogs() {
    auto d = std::make_shared<vb::ScriptedDialogs>();
    d->onShow = [](const vb::ShownBox& b) {
        std::cerr << "KELDAR-BOX\t" << b.kind << '\t' << vb::script::escaped(b.title) << '\t' << b.buttons << '\t'
                  << vb::script::escaped(b.prompt) << std::endl;
    };
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    const char* test = std::getenv("KELDAR_TEST_STARTUP");
    const bool testRun = test != nullptr && *test != '\0';
    if (keldar::kelScriptRequested())
        return keldar::kelRunScriptedProgram(argc, argv, [] { keldar::kelPrepareScriptRun(); });
    auto start = [&] {
        vb::setCommand(argc, argv);
        vb::setDialogDriver(testRun ? testDialogs() : vb::windowDialogs());
        keldar::kelStartProgram();
    };
    // The sound libraries load beside the font set-up and the first steps; the sound's start step
    // waits for them. Loading takes the dynamic loader's lock: begun before the application object
    // they hold up its window-system plugin, begun with the welcome window they hold up its showing.
    const auto early = [] { dws::libs::preload(); };
    if (!testRun) return vb::runApplication(argc, argv, start, {}, early);
    // The moment every window is closed and every file saved, before the process ends.
    vb::setEndHandler([] { std::cerr << "KELDAR-CLOSED" << std::endl; });
    return vb::runApplication(
        argc, argv, start,
        [] {
            std::cerr << "KELDAR-SHOWN" << std::endl;
            keldar::kelEndProgram();
        },
        early);
}
