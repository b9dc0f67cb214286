#pragma once
// The main window: the multiple-document frame every game window opens in. It holds the palette
// picture and the two background tiles the other windows copy, the five pop-up menus other
// windows show, and the music timer; it pauses sound while minimized, and closing it is the way
// into the orderly shut-down.
#include "platform/forms/forms.h"

namespace keldar {

class frmMainForm : public vb::MDIForm {
public:
    frmMainForm();

    vb::PictureBox picToolbar{this, "picToolbar"};
    vb::PictureBox picPalette{this, "picPalette"};
    vb::ControlArray<vb::PictureBox> picTile{this, "picTile"};
    vb::TimerControl timMusic{this, "timMusic"};

    vb::Menu ItemMenu{this, "ItemMenu"};
    vb::ControlArray<vb::Menu> ItemMenuSub{this, "ItemMenuSub"};
    vb::Menu BaseItemMenu{this, "BaseItemMenu"};
    vb::ControlArray<vb::Menu> BaseItemMenuBase{this, "BaseItemMenuBase"};
    vb::ControlArray<vb::Menu> BaseItemMenuSub{this, "BaseItemMenuSub"};
    vb::Menu CombatWindowMenu{this, "CombatWindowMenu"};
    vb::ControlArray<vb::Menu> CombatWindowBase{this, "CombatWindowBase"};
    vb::ControlArray<vb::Menu> CombatWindowSub{this, "CombatWindowSub"};
    vb::Menu PartyWindowMenu{this, "PartyWindowMenu"};
    vb::ControlArray<vb::Menu> PartyWindowBase{this, "PartyWindowBase"};
    vb::Menu AutomapWindowMenu{this, "AutomapWindowMenu"};
    vb::ControlArray<vb::Menu> AutomapWindowBase{this, "AutomapWindowBase"};

    void MDIForm_Load() override;
    void MDIForm_Activate() override {}
    void MDIForm_Resize() override;
    void MDIForm_QueryUnload(vb::Integer& Cancel, vb::Integer UnloadMode) override;
    void MDIForm_Unload(vb::Integer& Cancel) override;
    void timMusic_Timer();

    void ItemMenuSub_Click(vb::Integer Index);
    void BaseItemMenuBase_Click(vb::Integer Index);
    void BaseItemMenuSub_Click(vb::Integer Index);
    void CombatWindowBase_Click(vb::Integer Index);
    void CombatWindowSub_Click(vb::Integer Index);
    void PartyWindowBase_Click(vb::Integer Index);
    void AutomapWindowBase_Click(vb::Integer Index);

private:
    void modTileClient();
    bool mbShown = false;
};

extern vb::DefaultForm<frmMainForm> frmMain;

}  // namespace keldar
