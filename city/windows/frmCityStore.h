#pragma once
// The General Store: the stocked items in four scrolling rows, bought at a chosen alignment, and
// three panels that sell, identify, realign, uncurse and combine the acting character's items,
// dragged in from the objects window.
#include <string>
#include <vector>

#include "platform/forms/forms.h"
#include "startup/notices.h"

namespace keldar {

class frmCityStoreForm : public vb::Form {
public:
    frmCityStoreForm();

    vb::Image imgBackground{this, "imgBackground"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::PictureBox picAlignments{this, "picAlignments"};
    vb::ControlArray<vb::CommandButton> cmdAlign{this, "cmdAlign"};
    vb::PictureBox picItems{this, "picItems"};
    vb::ControlArray<vb::Image> imgItem{this, "imgItem"};
    vb::ControlArray<vb::Label> lblItem{this, "lblItem"};
    vb::ControlArray<vb::Label> lblItemInfo{this, "lblItemInfo"};
    vb::VScrollBar vsbItems{this, "vsbItems"};
    vb::Label lblSelectedItem{this, "lblSelectedItem"};
    vb::Label lblSelectedItemCost{this, "lblSelectedItemCost"};
    vb::Label lblCost{this, "lblCost"};
    vb::CommandButton cmdBuy{this, "cmdBuy"};
    vb::CommandButton cmdInfo{this, "cmdInfo"};
    vb::TextBox txtSearch{this, "txtSearch"};
    vb::CommandButton cmdExit{this, "cmdExit"};
    vb::TextBox txtUncurse{this, "txtUncurse"};
    vb::Label lblUncurse{this, "lblUncurse"};
    vb::CommandButton cmdUncurse{this, "cmdUncurse"};
    vb::TextBox txtCombine{this, "txtCombine"};
    vb::Label lblCombine{this, "lblCombine"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};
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
    void modLoadItemList(vb::Integer reload);
    void modSelectRow(vb::Integer row);

    void Form_Load() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_Activate() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void vsbItems_Scroll();
    void lblItem_Click(vb::Integer row);
    void cmdBuy_Click();
    void cmdInfo_Click();
    void txtSearch_KeyPress(vb::Integer& KeyAscii);
    void cmdExit_Click();
    void txtID_DragDrop(vb::Control& Source);
    void txtUncurse_DragDrop(vb::Control& Source);
    void txtCombine_DragDrop(vb::Control& Source);
    void cmdSell_Click();
    void cmdID_Click();
    void cmdIDInfo_Click();
    void cmdRealign_Click(vb::Integer Index);
    void cmdUncurse_Click();
    void cmdCommand_Click(vb::Integer Index);

private:
    void modClearSellPanel();
    // Fills the identify panel for a carried slot (below 1: empties it).
    void modShowIDSlot(vb::Integer slot, const std::string& caption);
    void modShowSelectedCost();
    void modDragOver(vb::TextBox& box, vb::Control& source, vb::Integer state);
    // The carried slot a dragged control stands for; -1 when it is no item of the character.
    vb::Integer modDraggedSlot(vb::Control& source);
    std::vector<vb::Integer> miList;
    vb::Integer miTop = 0;
    vb::Integer miSelectedItem = 0;
    vb::Integer miSelectedRow = 0;
    vb::Integer miHighlighted = -1;
    vb::Integer miAlignment = 0;
    bool mbChanged = false;
};

extern vb::DefaultForm<frmCityStoreForm> frmCityStore;

// Shows the General Store modeless (brings it to the front when open); closes it when open; its
// UpdateCharData(request) when open.
void kelShowStoreWindow();
void kelCloseStoreWindow();
void kelUpdateStoreWindow(CharDataRequest request);

}  // namespace keldar
