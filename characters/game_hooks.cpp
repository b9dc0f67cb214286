// Stand-ins for the game's start and end, which the characters subsystem completes.
#include "characters/game_hooks.h"

#include "characters/game_state.h"
#include "city/frmCityMain.h"
#include "platform/forms/dialogs.h"
#include "shell/main_menu.h"

namespace keldar {

void kelStartGame() {
    vb::MsgBox("Entering the game is not built yet: the city and the dungeon come with a later version.  "
               "Your character stays loaded in the main menu.",
               vb::vbInformation | vb::vbOKOnly, "NOT YET");
    kelShowMainMenu();
}

void kelDisbandParty() {}

void kelcharUpdatePlayTime() {}

void kelOutOfGame() {
    gbInGame = false;
    frmCityMain.Unload();
    kelShowMainMenu();
}

}  // namespace keldar
