#pragma once
// The character list: every character stored in the character file, one line each, with its
// guild level and guild, where it is, its hits, its gold and, when it is not alive, its state.
#include "platform/forms/forms.h"

namespace keldar {

class frmCharListForm : public vb::Form {
public:
    frmCharListForm();

    vb::Label Label1{this, "Label1"};
    vb::Label lblNumber{this, "lblNumber"};
    vb::ListBox lstCharacters{this, "lstCharacters"};
    vb::CommandButton cmdExit{this, "cmdExit"};

    void Form_Load() override;
    void Form_Paint() override;
    void Form_Deactivate() override;
    void Form_LostFocus() override;
    void cmdExit_Click();
};

extern vb::DefaultForm<frmCharListForm> frmCharList;

// The list's line for the i-th stored character (counted from 1).
std::string kelCharListLine(vb::Integer i, const struct Character& c);

}  // namespace keldar
