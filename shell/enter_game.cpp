#include "shell/enter_game.h"

#include "characters/dead_choices.h"
#include "characters/game_state.h"
#include "charwindows/character_windows.h"
#include "charwindows/party_window.h"
#include "city/city_windows.h"
#include "dungeon/automap_window.h"
#include "dungeon/dungeon_windows.h"
#include "platform/vb/constants.h"
#include "platform/forms/screen.h"
#include "spells/spell_effects.h"
#include "startup/character_record.h"
#include "shell/window_layout.h"
#include "startup/globals.h"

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
    if (c.Carrying > 3) c.Carrying = -1;
    kelcharShowCharry();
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

}  // namespace keldar
