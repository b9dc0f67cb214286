#include "characters/game_flow.h"

#include "characters/game_state.h"
#include "characters/party_file.h"
#include "charwindows/character_windows.h"
#include "combat/fight_setup.h"
#include "platform/forms/screen.h"
#include "platform/vb/constants.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "shell/enter_game.h"
#include "shell/frmMenu.h"
#include "shell/main_menu.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/registry_settings.h"
#include "startup/screen_state.h"
#include "startup/startup_shutdown.h"

namespace keldar {

namespace {

// The leader is remembered for the next start, or forgotten when "Character" names it.
void rememberLeader() {
    const std::string leader = gudtCharacters(0).Name.trimmed();
    if (gudtCharacters(0).Options(kPreloadOption) == vb::True) {
        regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ, leader);
    } else if (regGetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ) == leader) {
        regSetValue(win32::HKEY_LOCAL_MACHINE, gsRegKey, "Character", REG_SZ, "");
    }
}

}  // namespace

void kelStartGame() {
    // Each step has its number for the error box; Yes goes on with the next one.
    auto step = [](int number, auto&& body) {
        kelTry(body, [number](const vb::Error& e) {
            vb::Screen.setMousePointer(vb::vbDefault);
            const std::string text = "Base Error '" + e.Description + "' has occurred at location" + vb::Str(number) +
                                     ".\rAttempt to continue?";
            if (vb::MsgBox(text, vb::vbExclamation | vb::vbYesNo, "Error!") != vb::vbYes) kelEndProgram();
        });
    };
    step(1, [] {
        if (frmMenu.instance()) frmMenu.Unload();
    });
    step(2, [] { vb::Screen.setMousePointer(vb::vbHourglass); });
    step(3, [] { giCurrentChar = 0; });
    step(4, [] { kelcharEnterGame(); });
    step(5, [] { vb::DoEvents(); });
    step(6, [] { kelRepaintItemFrame(); });
    step(7, [] { vb::DoEvents(); });
    step(8, [] { kelmulLoadParty(); });
    step(9, [] { kelmulLoadFight(-1); });
    step(10, [] { gbInGame = true; });
    step(11, [] { vb::Screen.setMousePointer(vb::vbDefault); });
    step(12, [] { kelAddMessage("Welcome to KELDAR II!"); });
}

void kelOutOfGame() {
    kelGuard("MAINMOD2:kelOutOfGame", ".", [] {
        gbInGame = false;
        kelmulSaveParty(vb::True);
        kelcharSaveAllWindowPos();
        for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
            const vb::Integer slot = static_cast<vb::Integer>(i);
            kelcharSave(slot);
            gsngSessionStart(i) = 0;
        }
        rememberLeader();
        kelUnloadGameForms();
        gudtCharacters.ReDimPreserve(0);
        kelShowMainMenu();
    });
}

void kelDisbandParty() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    const long members = gudtCharacters.UBound() + 1;
    if (members == 1) {
        kelmulSaveParty(vb::False);
    } else {
        kelAddMessage("Disbanding Party...");
        if (!kelmulSaveParty(vb::True)) vb::MsgBox("Error saving party!", vb::vbExclamation | vb::vbOKOnly, "Error!");
    }
    kelUnloadGameForms();
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) kelcharSave(static_cast<vb::Integer>(i));
    for (long i = 1; i < members; ++i) kelcharUnload(1);
    rememberLeader();
    vb::Screen.setMousePointer(vb::vbDefault);
}

void kelcharUpdatePlayTime() {
    for (long i = 0; i <= gudtCharacters.UBound(); ++i) {
        Character& c = gudtCharacters(i);
        vb::Currency& played = c.Counters(kPlayTimeCounter);
        if (gsngSessionStart(i) == 0 || played == vb::Currency(-1)) {
            gsngSessionStart(i) = vb::Timer();
            return;
        }
        if (!gbMinimized) {
            const vb::Single now = vb::Timer();
            const vb::Single start = gsngSessionStart(i);
            const double elapsed = now >= start ? now - start : 86400.0 - start + now;
            played += vb::CCur(elapsed);
        }
        gsngSessionStart(i) = vb::Timer();
    }
}

}  // namespace keldar
