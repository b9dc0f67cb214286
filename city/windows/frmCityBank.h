#pragma once
// The bank window: the acting character's gold account, the party's pooling and the 40 banked
// item slots shown as pictures and labels in a scrolling frame, moved by dragging.
#include <string>

#include "platform/forms/forms.h"

namespace keldar {

class frmCityBankForm : public vb::Form {
public:
    frmCityBankForm();

    vb::Image imgBackground{this, "imgBackground"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::Label lblStatus{this, "lblStatus"};
    vb::ControlArray<vb::TextBox> txtAmount{this, "txtAmount"};
    vb::ControlArray<vb::CommandButton> cmdCommand{this, "cmdCommand"};
    vb::CommandButton cmdExit{this, "cmdExit"};
    vb::PictureBox picItems{this, "picItems"};
    vb::PictureBox picItemFrame{this, "picItemFrame"};
    vb::ControlArray<vb::Image> imgItem{this, "imgItem"};
    vb::ControlArray<vb::Label> lblItem{this, "lblItem"};
    vb::VScrollBar vsbItems{this, "vsbItems"};

    // "GOLD" redraws the status line; any other request re-links the banked items and redraws all.
    vb::Integer UpdateCharData(const std::string& request = "");
    void GrabItemFromChar(vb::Control& source, vb::Single x, vb::Single y);
    void modShowBankItems();
    void modShowBankItem(vb::Integer piItem);
    void UpdateItemLocation(vb::Control& source);

    void Form_Load() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void cmdCommand_Click(vb::Integer Index);
    void cmdExit_Click();
    void txtAmount_KeyDown(vb::Integer Index, vb::Integer& KeyCode, vb::Integer& Shift);
    void txtAmount_KeyPress(vb::Integer Index, vb::Integer& KeyAscii);
    void imgItem_DragDrop(vb::Integer Index, vb::Control& Source, vb::Single X, vb::Single Y);
    void imgItem_MouseDown(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void imgItem_MouseMove(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void lblItem_DragDrop(vb::Integer Index, vb::Control& Source, vb::Single X, vb::Single Y);
    void lblItem_MouseDown(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void lblItem_MouseMove(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picItemFrame_DragDrop(vb::Control& Source, vb::Single X, vb::Single Y);
    void picItemFrame_DragOver(vb::Control& Source, vb::Single X, vb::Single Y, vb::Integer State);
    void picItemFrame_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void vsbItems_Change();
    void vsbItems_Scroll();

private:
    void modShowStatus();
    void modAmountEntered(vb::Integer box);
    void modDrop(vb::Control& source, vb::Single x, vb::Single y);
    void modItemMouseDown(vb::Control& item, vb::Integer index, vb::Integer button);
    // The item picture each slot last loaded (0: none).
    vb::FixedArray<vb::Integer, 0, 39> miShownPicture;
};

extern vb::DefaultForm<frmCityBankForm> frmCityBank;

// True while the bank window is the main window's active child.
bool kelIsBankWindowActive();

}  // namespace keldar
