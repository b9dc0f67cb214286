#pragma once
// The control panel (F10 in a game): four options of the acting character, and the game windows:
// reset one or all to their default size, fit them to the display, bring one to the front, or
// open the options window.
#include "platform/forms/forms.h"

namespace keldar {

class frmControlPanelForm : public vb::Form {
public:
    frmControlPanelForm();

    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::PictureBox picPicture{this, "picPicture"};
    vb::ControlArray<vb::CheckBox> chkCheck{this, "chkCheck"};
    vb::ListBox lstWindows{this, "lstWindows"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};

    void Form_Load() override;
    void Form_Paint() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void cmdCommand_Click(vb::Integer Index);

private:
    void modCommand(vb::Integer Index);
    void adjustToDisplay();
};

extern vb::DefaultForm<frmControlPanelForm> frmControlPanel;

// Gives the first open window of that caption its slot's default size (places stay).
void kelRestoreWindow(const std::string& caption);

}  // namespace keldar
