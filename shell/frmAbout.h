#pragma once
// The about window: the program's name and version, the information page of the help file and
// the way to the credits.
#include "platform/forms/forms.h"

namespace keldar {

class frmAboutForm : public vb::Form {
public:
    frmAboutForm();

    vb::ControlArray<vb::Label> Label1{this, "Label1"};
    vb::Label lblVersion{this, "lblVersion"};
    vb::Image imgImage{this, "imgImage"};
    vb::PictureBox picPicture{this, "picPicture"};
    vb::Label lblInfo{this, "lblInfo"};
    vb::CommandButton cmdInfo{this, "cmdInfo"};
    vb::CommandButton cmdCredits{this, "cmdCredits"};
    vb::CommandButton cmdOK{this, "cmdOK"};

    void Form_Load() override;
    void Form_Paint() override;
    void cmdInfo_Click();
    void cmdCredits_Click();
    void cmdOK_Click();
};

extern vb::DefaultForm<frmAboutForm> frmAbout;

}  // namespace keldar
