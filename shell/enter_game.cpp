/*
 * Carries a game from the menu into play and out again. kelStartGame runs twelve numbered steps,
 * of which kelcharEnterGame opens the windows; the party and the fight are loaded after it, and
 * only then does gbInGame become true. kelOutOfGame and kelDisbandParty both save the members
 * before the party is cut down to its leader in slot 0, because the saves go by slot in
 * gudtCharacters. The first ends at the main menu, the second does not open it and leaves gbInGame
 * as it is.
 */
#include "shell/enter_game.h"

#include "characters/dead_choices.h"
#include "characters/game_flow.h"
#include "characters/game_state.h"
#include "characters/party_file.h"
#include "charwindows/character_windows.h"
#include "charwindows/objects_window.h"
#include "charwindows/party_window.h"
#include "city/windows/city_windows.h"
#include "combat/fight_setup.h"
#include "dungeon/windows/automap_window.h"
#include "dungeon/windows/dungeon_windows.h"
#include "platform/forms/screen.h"
#include "platform/vb/constants.h"
#include "platform/vb/dialogs.h"
#include "platform/vb/vb.h"
#include "shell/frmMenu.h"
#include "shell/main_menu.h"
#include "shell/window_layout.h"
#include "spells/spell_effects.h"
#include "startup/character_file.h"
#include "startup/character_record.h"
#include "startup/error_reporter.h"
#include "startup/globals.h"
#include "startup/messages.h"
#include "startup/windows/startup_shutdown.h"

namespace keldar {

void kelcharEnterGame() {
    vb::Screen.setMousePointer(vb::vbHourglass);
    // The windows read the leader's places: saved on another screen, they follow this one.
    kelFitWindowPlaces(gudtCharacters(0).WindowPos, kelClientArea());
    kelLoadCharacterWindows();
    kelShowPartyWindow();
    if (!gbNoLoadAutomap) kelShowAutoMapWindow();
    kelcharClearSpellEffects(giActiveChar);
    Character& c = gudtCharacters(giActiveChar);
    // A Carrying value above 3 is cleared to -1 before kelcharShowCharry runs: 4 becomes -1, 3
    // stays.
    if (c.Carrying > 3) c.Carrying = -1;
    kelcharShowCharry();
    // Level and status both 0 lead straight to the city. Level 2, or level 0 with status 1, shows
    // the dungeon window; level -1 with status 0 loads it, unloads it again and ends in the city.
    if (c.DungeonLevel != 0 || c.Status != 0) {
        kelLoadDungeonWindow();
        if (c.DungeonLevel > 0 || c.Status > 0) {
            kelShowDungeonWindow();
        } else {
            kelUnloadDungeonWindow();
            kelShowCityWindow();
        }
    } else {
        kelShowCityWindow();
    }
    if (gudtCharacters(giActiveChar).Status != 0) kelcharIsDead(giActiveChar);
    vb::Screen.setMousePointer(vb::vbDefault);
}

void kelStartGame() {
    // Each step has its number for the error box; Yes goes on with the next one.
    auto step = [](int number, auto&& body) {
        // The handler resets the pointer first, since a failed step may have left the hourglass
        // on. Str puts a space before a positive number, so step 4 reads "location 4"; after Yes
        // the handler returns and the next step runs.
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
        kelRememberLeader();
        kelUnloadGameForms();
        // Drops every slot but 0, so it has to follow the saving loop: with three members, slots 1
        // and 2 are saved first.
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
    // The argument is slot 1 each time and only the count varies: a party of three makes two
    // calls, a lone character none. Slot 0, the leader, is never passed.
    for (long i = 1; i < members; ++i) kelcharUnload(1);
    kelRememberLeader();
    vb::Screen.setMousePointer(vb::vbDefault);
}

}  // namespace keldar
