#pragma once
// A party in town with the game's character windows open: the sheet, the party window and the
// message window, as entering the game opens them.
#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat4.h"
#include "charwindows/frmParty.h"
#include "platform/forms/testing.h"
#include "tests/city/city_fixture.h"

namespace keldar::test {

class CharacterWindowsTest : public CityTest {
protected:
    // The party, and the sheet, party and message windows opened around it.
    void openWindows(std::vector<Character> members) {
        party(std::move(members));
        kelLoadCharacterWindows();
        frmParty->Show();
        vb::testing::flush();
        messages();
    }
};

}  // namespace keldar::test
