#pragma once
// The main menu: the window the player stands in whenever no game runs. It holds at most one
// character, element 0 of gudtCharacters.
#include "platform/forms/forms.h"

namespace keldar {

class frmMenuForm : public vb::Form {
public:
    frmMenuForm();

    vb::Image Image1{this, "Image1"};
    vb::Label lblKeldar{this, "lblKeldar"};
    vb::Label Label1{this, "Label1"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};

    void Form_Load() override;
    void cmdCommand_Click(vb::Integer Index);

private:
    void modChangePassword();
    void modDeleteCharacter();
    void modLoadCharacter();
    void modUpdateButtons();
    bool mbSizedForScreen = false;
};

extern vb::DefaultForm<frmMenuForm> frmMenu;

}  // namespace keldar
