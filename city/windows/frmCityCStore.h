#pragma once
// The companion store "Confinement & Holding": the stocked creatures in four scrolling rows, bought
// at a chosen alignment, and two panels that bind, identify, realign and sell the acting
// character's companions, dragged in from the objects window. A timer lets the creatures cry.
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "startup/notices.h"

namespace keldar {

class frmCityCStoreForm : public vb::Form {
public:
    frmCityCStoreForm();

    vb::Image imgBackground{this, "imgBackground"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::TimerControl tmrSound{this, "tmrSound"};
    vb::PictureBox picAlignments{this, "picAlignments"};
    vb::ControlArray<vb::CommandButton> cmdAlign{this, "cmdAlign"};
    vb::PictureBox picCompanions{this, "picCompanions"};
    vb::ControlArray<vb::Image> imgCompanion{this, "imgCompanion"};
    vb::ControlArray<vb::Label> lblComp{this, "lblComp"};
    vb::ControlArray<vb::Label> lblCompInfo{this, "lblCompInfo"};
    vb::VScrollBar vsbComps{this, "vsbComps"};
    vb::Label lblSelectedComp{this, "lblSelectedComp"};
    vb::Label lblSelectedCompCost{this, "lblSelectedCompCost"};
    vb::Label lblCost{this, "lblCost"};
    vb::CommandButton cmdBuy{this, "cmdBuy"};
    vb::CommandButton cmdInfo{this, "cmdInfo"};
    vb::TextBox txtSearch{this, "txtSearch"};
    vb::CommandButton cmdExit{this, "cmdExit"};
    vb::TextBox txtBind{this, "txtBind"};
    vb::Label lblBindCost{this, "lblBindCost"};
    vb::CommandButton cmdBind{this, "cmdBind"};
    vb::TextBox txtID{this, "txtID"};
    vb::Label lblValue{this, "lblValue"};
    vb::Label lblValueNum{this, "lblValueNum"};
    vb::Label lblIDLevel{this, "lblIDLevel"};
    vb::Label lblIDCost{this, "lblIDCost"};
    vb::CommandButton cmdIDInfo{this, "cmdIDInfo"};
    vb::CommandButton cmdID{this, "cmdID"};
    vb::CommandButton cmdSell{this, "cmdSell"};
    vb::ControlArray<vb::CommandButton> cmdRealign{this, "cmdRealign"};

    vb::Integer UpdateCharData(const std::string& request = "");
    void modLoadCompList(vb::Integer reload);
    void modSelectRow(vb::Integer row);

    void Form_Load() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_Activate() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void tmrSound_Timer();
    void vsbComps_Scroll();
    void lblComp_Click(vb::Integer row);
    void cmdBuy_Click();
    void cmdInfo_Click();
    void cmdExit_Click();
    void txtBind_DragDrop(vb::Control& Source);
    void cmdBind_Click();
    void txtID_DragDrop(vb::Control& Source);
    void cmdID_Click();
    void cmdIDInfo_Click();
    void cmdRealign_Click(vb::Integer Index);
    void cmdSell_Click();

private:
    void modClearSellPanel();
    void modResetBindPanel();
    void modShowSelectedCost();
    void modShowIDSlot(vb::Integer slot);
    void modShowInfo(vb::Integer slot);
    // The companion slot named at the start of the identify box's text, when it holds one; else -1.
    vb::Integer modCompSlotFromText(const std::string& text);
    std::vector<vb::Integer> miList;
    vb::Integer miTop = 0;
    vb::Integer miSelected = 0;
    vb::Integer miHighlighted = -1;
    vb::Integer miAlignment = 0;
    bool mbChanged = false;
};

extern vb::DefaultForm<frmCityCStoreForm> frmCityCStore;

// Shows the companion store modeless (to the front when open); closes it when open; its
// UpdateCharData(request) when open.
void kelShowCompanionStoreWindow();
void kelCloseCompanionStoreWindow();
void kelUpdateCompanionStoreWindow(CharDataRequest request);

}  // namespace keldar
