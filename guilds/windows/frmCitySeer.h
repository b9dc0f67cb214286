#pragma once
// The seer: for a fee it finds a stored character, a monster's haunt or the carriers of an item.
#include <string>

#include "platform/forms/forms.h"

namespace keldar {

class frmCitySeerForm : public vb::Form {
public:
    frmCitySeerForm();

    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::Image imgBackground{this, "imgBackground"};

    // The acting character changed: nothing here depends on it.
    void UpdateCharData(const std::string& pvValue = "");

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void cmdCommand_Click(vb::Integer Index);
};

extern vb::DefaultForm<frmCitySeerForm> frmCitySeer;

}  // namespace keldar
