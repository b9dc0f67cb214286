#pragma once
// The party options window: each member's default combat option (Nothing, Fight, Defend or one of
// its ten quick buffers), stored in the member at once.
#include "platform/forms/forms.h"

namespace keldar {

class frmPartyOptionsForm : public vb::Form {
public:
    frmPartyOptionsForm();

    vb::ListBox lstCharacters{this, "lstCharacters"};
    vb::PictureBox frmFrame{this, "frmFrame"};
    vb::ControlArray<vb::OptionButton> optOption{this, "optOption"};
    vb::ComboBox cmbBuffer{this, "cmbBuffer"};
    vb::CommandButton cmdCommand{this, "cmdCommand"};

    void Form_Load() override;
    void Form_Paint() override;
    void lstCharacters_Click();
    void optOption_Click(vb::Integer Index);
    void cmbBuffer_Click();
    void cmdCommand_Click();

private:
    // True while the controls are set from a stored value: their clicks store nothing.
    bool mbFilling = false;
};

extern vb::DefaultForm<frmPartyOptionsForm> frmPartyOptions;

}  // namespace keldar
