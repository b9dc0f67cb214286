// The help file's page of each window names what the window shows: every tab, button, check box,
// option and fixed caption of the window as the player sees it, so a control added or renamed
// without its explanation is caught.
#include <functional>

#include "charwindows/frmCharList.h"
#include "charwindows/frmCharStat1.h"
#include "charwindows/frmCharStat3.h"
#include "charwindows/frmCreateChar.h"
#include "charwindows/frmInteract.h"
#include "charwindows/frmPartyOptions.h"
#include "city/windows/frmCityBank.h"
#include "city/windows/frmCityCStore.h"
#include "city/windows/frmCityMain.h"
#include "city/windows/frmCityMorgue.h"
#include "city/windows/frmCityStore.h"
#include "guilds/windows/frmCityGuild.h"
#include "guilds/windows/frmCitySeer.h"
#include "guilds/windows/frmCityTavern.h"
#include "guilds/windows/frmGuildLog.h"
#include "guilds/windows/frmHall.h"
#include "guilds/windows/frmLibrary.h"
#include "platform/help/winhelp.h"
#include "shell/frmAbout.h"
#include "shell/frmControlPanel.h"
#include "shell/frmDirectory.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "shell/frmOptions.h"
#include "shell/frmTopmostInfo.h"
#include "tests/charwindows/character_windows_fixture.h"
#include "tests/support/help_pages.h"

namespace keldar {
namespace {

// Each test loads the help file anew, so the checks run against the text itself and not against a
// copy kept from an earlier test.
class HelpPages : public test::CharacterWindowsTest {
protected:
    // The base SetUp runs first, and only then is the application's help path read and the file
    // parsed into the member that check() uses.
    void SetUp() override {
        CharacterWindowsTest::SetUp();
        file = help::loadHelpFile(vb::App::HelpFile());
    }
    void check(vb::Form& w) { test::expectPageNamesEveryControl(file, w); }
    help::HelpFile file;
};

// The windows must exist before the list is built, because it holds plain pointers and the loop
// dereferences each one without a test. openWindows with two characters therefore comes first;
// frmCharStat4 and frmParty are reached through instance().
TEST_F(HelpPages, NameEveryControlOfTheCityAndGameWindows) {
    frmMain->Show();
    openWindows({character("Ann"), character("Bob")});
    for (vb::Form* w : std::initializer_list<vb::Form*>{&*frmCityMain, &*frmCityStore, &*frmCityCStore, &*frmCityBank,
                                                        &*frmCityMorgue, &*frmCityGuild, &*frmCitySeer, &*frmCityTavern,
                                                        &*frmCharStat1, &*frmCharStat3, frmCharStat4.instance(),
                                                        frmParty.instance(), &*frmControlPanel, &*frmTopmostInfo})
        check(*w);
}

// The list holds functions instead of pointers, so a window is first touched when its turn comes.
// Pointers would reach for all the windows while the list is being built.
TEST_F(HelpPages, NameEveryControlOfTheMenusWindowsAndDialogs) {
    notFirstRun();
    frmMain->Show();
    for (const std::function<vb::Form&()>& open : std::initializer_list<std::function<vb::Form&()>>{
             []() -> vb::Form& { return *frmMenu; }, []() -> vb::Form& { return *frmOptions; },
             []() -> vb::Form& { return *frmCreateChar; }, []() -> vb::Form& { return *frmAbout; },
             []() -> vb::Form& { return *frmCharList; }, []() -> vb::Form& { return *frmHall; },
             []() -> vb::Form& { return *frmInteract; }, []() -> vb::Form& { return *frmDirectory; },
             []() -> vb::Form& { return *frmLibrary; }, []() -> vb::Form& { return *frmGuildLog; },
             []() -> vb::Form& { return *frmPartyOptions; }}) {
        vb::Form& w = open();
        check(w);
        // Unloading before the next turn keeps these windows from being open together. The
        // reference w must not be used after this line.
        vb::Unload(w);
    }
}

}  // namespace
}  // namespace keldar
