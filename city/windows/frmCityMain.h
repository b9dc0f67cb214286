#pragma once
// The city window: the town's nine destinations. Its load is the party's arrival in town, its
// unload the party leaving (every city window closes with it).
#include "platform/forms/forms.h"

namespace keldar {

class frmCityMainForm : public vb::Form {
public:
    frmCityMainForm();

    vb::ControlArray<vb::Image> imgPicture{this, "imgPicture"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};

    void Form_Load() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_Activate() override;
    void Form_GotFocus() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void imgPicture_Click(vb::Integer Index);
    void cmdCommand_Click(vb::Integer Index);
};

extern vb::DefaultForm<frmCityMainForm> frmCityMain;

// The destination (0 to 8, in the order of the buttons) that a key opens: Alt and the access key
// of its button; -1 for any other key.
vb::Integer kelCityDestinationOfKey(vb::Integer KeyCode, vb::Integer Shift);

}  // namespace keldar
