#pragma once
// The credits window: the people behind the game under their tasks; every two seconds the next
// list of names turns green and a sound plays.
#include "platform/forms/forms.h"

namespace keldar {

class frmCreditsForm : public vb::Form {
public:
    frmCreditsForm();

    vb::TimerControl timAnimate{this, "timAnimate"};
    vb::PictureBox picPicture{this, "picPicture"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::Image imgMonster{this, "imgMonster"};
    vb::Label lblProgrammers{this, "lblProgrammers"};
    vb::Label lblHelp{this, "lblHelp"};
    vb::Label lblThanks{this, "lblThanks"};
    vb::Label lblTesters{this, "lblTesters"};
    vb::Label lblArt{this, "lblArt"};
    vb::Label lblMusic{this, "lblMusic"};
    vb::CommandButton cmdOK{this, "cmdOK"};

    void Form_Load() override;
    void Form_Paint() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void cmdOK_Click();
    void timAnimate_Timer();

    // The control highlighted (-1: none) and the one the animation reached, as indexes of the
    // window's controls.
    vb::Integer miHighlighted = -1;
    vb::Integer miReached = 0;
};

extern vb::DefaultForm<frmCreditsForm> frmCredits;

}  // namespace keldar
