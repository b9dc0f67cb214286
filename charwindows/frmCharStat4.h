#pragma once
// The message window: the game's running log of player messages, newest at the bottom. The
// message line fills it; the window keeps its place per character and lets the player clear it.
#include "platform/forms/forms.h"

namespace keldar {

class frmCharStat4Form : public vb::Form {
public:
    frmCharStat4Form();

    vb::ListBox lstMessages{this, "lstMessages"};

    void Form_Load() override;
    void Form_Paint() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void Form_Unload(vb::Integer& Cancel) override;
    void lstMessages_DblClick();
};

extern vb::DefaultForm<frmCharStat4Form> frmCharStat4;

}  // namespace keldar
