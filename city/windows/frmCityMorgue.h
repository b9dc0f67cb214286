#pragma once
// The morgue window: raising stored characters and companions, picking up bodies and hiring
// rescuers, for the acting character.
#include <string>

#include "platform/forms/forms.h"

namespace keldar {

class frmCityMorgueForm : public vb::Form {
public:
    frmCityMorgueForm();

    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};
    vb::CommandButton cmdExit{this, "cmdExit"};
    vb::Label Label1{this, "Label1"};
    vb::Image imgPicture{this, "imgPicture"};

    // The acting character changed: the raise-companion button follows it.
    void UpdateCharData(const std::string& pvValue = "");

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void cmdCommand_Click(vb::Integer Index);
    void cmdExit_Click();

private:
    void modShowRaiseCompanion();
    vb::Long mlRaiseCompanionCost = 0;
    vb::Integer miRaiseCompanionSlot = 0;
};

extern vb::DefaultForm<frmCityMorgueForm> frmCityMorgue;

}  // namespace keldar
