#pragma once
// The main window: the multiple-document frame every game window opens in. This is the frame
// start-up shows as its last step; its holders, menus, music timer and main menu come with it.
#include "platform/forms/forms.h"

namespace keldar {

class frmMainForm : public vb::MDIForm {
public:
    frmMainForm();
    void MDIForm_Load() override;
    void MDIForm_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;
};

extern vb::DefaultForm<frmMainForm> frmMain;

}  // namespace keldar
