#pragma once
// The library window: the monsters or items the library knows something of, the picture of the one
// chosen and its description, and a search by the start of a name.
#include "platform/forms/forms.h"

namespace keldar {

class frmLibraryForm : public vb::Form {
public:
    frmLibraryForm();

    vb::Label Label1{this, "Label1"};
    vb::PictureBox picPicture{this, "picPicture"};
    vb::ControlArray<vb::OptionButton> optOption{this, "optOption"};
    vb::Image imgGraphic{this, "imgGraphic"};
    vb::ListBox lstList{this, "lstList"};
    vb::Label lblLabel{this, "lblLabel"};
    vb::TextBox txtSearch{this, "txtSearch"};
    vb::TextBox txtInfo{this, "txtInfo"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};
    vb::Label lblEntries{this, "lblEntries"};

    void Form_Load() override;
    void Form_Paint() override;
    void cmdCommand_Click(vb::Integer Index);
    void optOption_Click(vb::Integer Index);
    void lstList_Click();
    void txtSearch_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift);
    void txtSearch_KeyPress(vb::Integer& KeyAscii);

private:
    void modLoadList();
};

extern vb::DefaultForm<frmLibraryForm> frmLibrary;

}  // namespace keldar
