#pragma once
// The guild window: one guild at a time (the visited guild), what it asks of the acting character,
// joining it, making a level in the current guild, the experience information, turning in items,
// and the doors to the guild log and the library.
#include <string>

#include "platform/forms/forms.h"
#include "startup/notices.h"

namespace keldar {

class frmCityGuildForm : public vb::Form {
public:
    frmCityGuildForm();

    vb::Image imgBackground{this, "imgBackground"};
    vb::Label lblWelcome{this, "lblWelcome"};
    vb::ControlArray<vb::Label> Label2{this, "Label2"};
    vb::Label lblGuildMaster{this, "lblGuildMaster"};
    vb::ControlArray<vb::Label> lblStatName{this, "lblStatName"};
    vb::ControlArray<vb::Label> lblStat{this, "lblStat"};
    vb::Label lblWelcomeInfo{this, "lblWelcomeInfo"};
    vb::ListBox lstGuilds{this, "lstGuilds"};
    vb::CommandButton cmdMake{this, "cmdMake"};
    vb::CommandButton cmdInfo{this, "cmdInfo"};
    vb::CommandButton cmdJoin{this, "cmdJoin"};
    vb::CommandButton cmdLog{this, "cmdLog"};
    vb::CommandButton cmdVisit{this, "cmdVisit"};
    vb::CommandButton cmdLibrary{this, "cmdLibrary"};
    vb::CommandButton cmdTurnIn{this, "cmdTurnIn"};
    vb::CommandButton cmdExit{this, "cmdExit"};

    vb::Integer UpdateCharData(const std::string& pvValue = "");

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void Form_Unload(vb::Integer& Cancel) override;
    void cmdVisit_Click();
    void cmdInfo_Click();
    void cmdJoin_Click();
    void cmdMake_Click();
    void cmdLog_Click();
    void cmdLibrary_Click();
    void cmdTurnIn_Click();
    void cmdExit_Click();

    // The visited guild.
    vb::Integer miGuild = 0;

    // Shows the parts (GuildWindowParts) again, once the window has drawn them first.
    void RefreshParts(int parts);

private:
    bool mbShown = false;  // from the first drawing in Form_Load until Form_Unload
    void modShowGuildInfo();
    void modLoadGuildList();
    void modCheckEligibility();
    void modCheckMakeLevel();
};

extern vb::DefaultForm<frmCityGuildForm> frmCityGuild;

// The city's Guilds destination: shows the window modeless and brings it to the front.
void kelShowGuildWindow();
// Closes the window when it is open.
void kelCloseGuildWindow();
// UpdateCharData(request) while the window is open.
void kelUpdateGuildWindow(CharDataRequest request);

}  // namespace keldar

namespace keldar::views {

// kelRefreshGuildWindow's part: the open window's RefreshParts.
void kelRefreshGuildWindow(int parts);

}  // namespace keldar::views
