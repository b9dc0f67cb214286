#pragma once
// The tavern: the town's news, newest first, and the bounty board, where the acting character
// hands in what a bounty asks for and members collect the kills they completed.
#include "platform/forms/forms.h"

namespace keldar {

class frmCityTavernForm : public vb::Form {
public:
    frmCityTavernForm();

    vb::Image imgBackground{this, "imgBackground"};
    vb::Label lblNews{this, "lblNews"};
    vb::ListBox lstNews{this, "lstNews"};
    vb::Label lblBounties{this, "lblBounties"};
    vb::ListBox lstBounty{this, "lstBounty"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::TextBox txtInfo{this, "txtInfo"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};
    vb::TimerControl timLoadNews{this, "timLoadNews"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void cmdCommand_Click(vb::Integer Index);
    void lstNews_Click();
    void lstBounty_Click();
    void timLoadNews_Timer();

private:
    void modLoadNews();
    void modLoadBounties();
    void modShowBountyCount();
    void addNewsLine(vb::Integer entry);
    vb::Integer miNewsCount = 0;
    vb::Integer miLastNews = 0;
};

extern vb::DefaultForm<frmCityTavernForm> frmCityTavern;

}  // namespace keldar
