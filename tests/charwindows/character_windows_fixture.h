#pragma once
// A party in town with the game's character windows open: the sheet, the party window and the
// message window, as entering the game opens them.
#include <filesystem>
#include <string>

#include "charwindows/character_windows.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat4.h"
#include "charwindows/frmParty.h"
#include "charwindows/stats_report.h"
#include "platform/forms/testing.h"
#include "tests/city_windows/city_fixture.h"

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

// Pages of the sheet's Misc tab read back as text: with gbWritingStats set, every printed line
// goes to CHARSTAT.TXT.
class PrintedPageTest : public CharacterWindowsTest {
protected:
    void printToFile() { gbWritingStats = -1; }
    void TearDown() override {
        gbWritingStats = 0;
        CharacterWindowsTest::TearDown();
    }
    frmCharStat1Form& sheet() { return *frmCharStat1.instance(); }
    // The lines printed since the last call, a tab in front of those not bold.
    std::string printed() {
        if (!exists("CHARSTAT.TXT")) return "";
        std::string text = readFile("CHARSTAT.TXT");
        std::filesystem::remove(path("CHARSTAT.TXT"));
        return text;
    }
};

}  // namespace keldar::test
