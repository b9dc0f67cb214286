/*
 * Brings the program up and takes it down again. kelStartProgram installs the error sinks and
 * calls Main, which hands a list of small steps to kelRunStartUpSteps; each runs under its own
 * kelTry, so a failure is put to the player before the next step starts. The steps pass their
 * results on through globals and the form objects rather than arguments, so the order of the list
 * is what makes a table or window ready for the step that uses it. A refusal to continue goes to
 * kelEndProgram, which releases things under several separate guards so that one failure does not
 * keep it from the final vb::End.
 */
#include "startup/windows/startup_shutdown.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/help/winhelp.h"
#include "platform/vb/end.h"
#include "platform/vb/program.h"
#include "platform/vb/vb.h"
#include "platform/win32/gdi.h"
#include "platform/win32/registry.h"
#include "shell/drawing_surfaces.h"
#include "shell/form_helpers.h"
#include "shell/frmMain.h"
#include "shell/music.h"
#include "shell/program_picture.h"
#include "shell/sound_library.h"
#include "shell/window_layout.h"
#include "shell/window_notices.h"
#include "startup/character_file.h"
#include "startup/data_files.h"
#include "startup/data_loader.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/open_files.h"
#include "startup/registry_settings.h"
#include "startup/vocabulary.h"
#include "startup/windows/frmWelcome.h"
#include "startup/windows/loading_label.h"
#include "startup/worth.h"

namespace keldar {

namespace {

// While more than one window is loaded, the second one goes, unless it is the main window or the
// main menu, which go with the main window.
void unloadOtherWindows() {
    for (;;) {
        // The list is fetched again on each turn because an unload changes it. With the main
        // window, A and B loaded in that order, A goes first, then B has become the second, then
        // one window is left and the loop returns.
        std::vector<vb::Form*> loaded = vb::Forms();
        if (loaded.size() <= 1) return;
        vb::Form* second = loaded[1];
        std::string name = vb::UCase(second->Name());
        if (name == "FRMMAIN" || name == "FRMMENU") return;
        // A window that refuses to go would be asked for ever.
        if (!vb::Unload(*second)) return;
    }
}

}  // namespace

void kelReadSwitches(const std::string& commandLine) {
    // A plain substring search with the slash included: "/NODEBUGFILE" does not count as "/DEBUG",
    // but "/DEBUGFILE" would. A switch that is absent leaves its flag as it was, since nothing
    // here sets one to false.
    auto has = [&](const char* s) { return commandLine.find(s) != std::string::npos; };
    if (has("/DEBUG")) gbDebug = true;
    if (!has("/NODEBUGFILE")) gbDebugFile = true;
    if (has("/NOFX")) gbNoFX = true;
}

void kelRunStartUpSteps(const std::vector<std::function<void()>>& steps) {
    for (const auto& step : steps) {
        kelTry(step, [](const vb::Error& e) {
            int answer = vb::MsgBox("Error '" + e.Description + "' occurred.  Continue anyway?",
                                    vb::vbYesNo | vb::vbExclamation, "Error");
            // kelEndProgram does not return, so the loop resumes only after Yes. The rest of the
            // failed step is lost, and later steps run with whatever it had set up so far.
            if (answer != vb::vbYes) kelEndProgram();
        });
    }
}

void kelStartProgram() {
    // Both sinks go in before Main, so even its first step is covered. A warning may come while
    // gsBasePath is still empty, so the base path is filled from the program's folder before the
    // report.
    win32::registry::setWarningSink([](const std::string& text) {
        if (gsBasePath.empty()) gsBasePath = AddBackslash(vb::App::Path());
        kelReportError(text);
    });
    vb::setUnhandledErrorHandler(
        [](const vb::Error& e, const std::string& where) { kelReportError(kelErrorText(e, where)); });
    Main();
}

void Main() {
    // This call and the two after it run outside the step list, so an error in them does not lead
    // to the question whether to continue.
    kelInstallWindowNotices();
    vb::setProgramIcon(kelProgramIcon());
    vb::Randomize();
    kelRunStartUpSteps({
        [] { kelReadSwitches(vb::Command()); },
        [] {
            // False alone does not prove that this is the only copy: the lock itself may have
            // failed. Only false together with an empty failure text lets the start go on.
            if (!vb::App::PrevInstance()) {
                const std::string failure = vb::App::InstanceLockFailure();
                if (failure.empty()) return;
                // Without its lock a second copy would share the world's files with this one.
                vb::MsgBox("Keldar cannot use its lock file (" + failure +
                               "), so it cannot tell whether another copy is running.\rAborting.",
                           vb::vbExclamation | vb::vbOKOnly, std::string("Keldar ") + kelVersionStamp);
                vb::End();
            }
            vb::MsgBox("Sorry, only one instance of Keldar can be run at a time.", vb::vbExclamation | vb::vbOKOnly,
                       std::string("Keldar ") + kelVersionStamp);
            vb::End();
        },
        [] {
            // Modeless, so Show returns at once and the loading steps run while the window stands;
            // a modal window would hold the list here until it was closed.
            frmWelcome->Show(vb::vbModeless);
            frmWelcome->Refresh();
            // The window appears before the blocking steps begin.
            vb::DoEvents();
        },
        [] {
            // 8 bits per pixel give 2^8 = 256 colors; a 4-bit mode gives 16 and brings up the
            // notice. This is advice only, and the start goes on after OK. The device context
            // comes from the window shown by the step before.
            if (win32::GetDeviceCaps(frmWelcome->hDC(), win32::BITSPIXEL) >= 8) return;
            vb::MsgBox(
                "Keldar is a 256 color application and has detected that you are running in a mode that does "
                "not support 256 colors.\rIt's recommended that you switch to a mode that supports at least "
                "256 colors before playing.",
                vb::vbExclamation | vb::vbOKOnly, "256 Color Notice");
        },
        [] {
            // The two calls share a step: if the first fails, the second is skipped with it.
            kelInitialize();
            kelInitWindowLayout();
        },
        [] { kelReadRegistry(); },
        [] { kelReadAllData(); },
        [] { kelInitSongTable(); },
        [] { kelComputeMaxWorth(); },
        [] { kelInitializeSound(); },
        [] { kelInitializeFX(); },
        [] { kelInitializeMIDI(); },
        [] { kelmazGetChars(); },
        [] { kelmazConfigureDCs(); },
        [] { vb::Unload(*frmWelcome); },
        [] { frmMain->Show(); },
    });
}

void kelEndProgram() {
    // An error in this block skips the rest of the block, shows one box and goes on below. If the
    // fade fails, for example, the help and the other windows are left alone, but the files are
    // still closed.
    kelTry(
        [] {
            // Set before the releases and unloads, so that whatever code they set off can already
            // see that the program is ending.
            gbEnding = true;
            vb::Screen.setMousePointer(vb::vbHourglass);
            kelReleaseDCs();
            kelDeInitializeFX();
            // The fade needs a song that is still playing, so it comes before the stop.
            kelFadeMIDI();
            kelStopMIDI();
            kelKillSound();
            // Asking for the main window's handle must not load it.
            win32::HWND owner = IsFormLoaded(frmMain) ? frmMain->hWnd() : 0;
            win32::WinHelpA(owner, vb::App::HelpFile(), win32::HELP_QUIT, 0);
            unloadOtherWindows();
        },
        [](const vb::Error& e) { vb::MsgBox(kelErrorText(e, "MAINMOD:kelEndProgram", "!"), vb::vbOKOnly); });
    // From here on the program ends whatever fails.
    kelResumeNext([] { kelCloseAllFiles(); });
    // The main window has a guard of its own, apart from the files, so a failure to close a file
    // does not keep it loaded.
    kelResumeNext([] {
        if (IsFormLoaded(frmMain)) vb::Unload(*frmMain);
    });
    // No notice may reach a window the exit destroys.
    kelSetNotices(nullptr);
    vb::End();
}

}  // namespace keldar
