#pragma once
// The pause notice: while combat is paused it stays above every window; OK, Space or Shift+P
// again resume.
#include "platform/forms/forms.h"
#include "startup/screen_state.h"

namespace keldar {

class frmTopmostInfoForm : public vb::Form {
public:
    frmTopmostInfoForm();

    vb::Label lblInfo{this, "lblInfo"};
    vb::CommandButton cmdOK{this, "cmdOK"};

    // Shows the notice topmost; a non-empty text replaces the caption or the information.
    void InitializeForm(const std::string& psCaption, const std::string& psInformation);
    void Form_Load() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void cmdOK_Click();
};

extern vb::DefaultForm<frmTopmostInfoForm> frmTopmostInfo;

// Shift+P: resumes when paused, else pauses while monsters are present.
void kelTogglePause();

}  // namespace keldar
