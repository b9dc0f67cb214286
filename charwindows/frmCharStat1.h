#pragma once
// The character sheet: the shown character's figures on the Main page, four information pages,
// the quick slots and the Misc page, on which any part of the game shows item, creature and spell
// details. Requests reach the pages through kelcharSetInfo and through the hidden label lblCall,
// whose Tag holds the Misc request and whose caption "UPDATE" repaints it.
#include "platform/forms/forms.h"

namespace keldar {

class frmCharStat1Form : public vb::Form {
public:
    frmCharStat1Form();

    vb::SSTab tabStatTab{this, "tabStatTab"};
    vb::PictureBox picMainTile{this, "picMainTile"};
    vb::ControlArray<vb::PictureBox> picTabPicture{this, "picTabPicture"};
    // The Buffers page's background, behind the quick slots.
    vb::PictureBox picBufferTile{this, "picBufferTile"};
    vb::ControlArray<vb::Label> lblStatInfo{this, "lblStatInfo"};
    vb::ControlArray<vb::Label> lblStat{this, "lblStat"};
    vb::ControlArray<vb::Label> lblSpecial{this, "lblSpecial"};
    vb::Label lblRaceInfo{this, "lblRaceInfo"};
    vb::Label lblGuildInfo{this, "lblGuildInfo"};
    vb::Label lblGroupInfo{this, "lblGroupInfo"};
    vb::Image imgCSketch{this, "imgCSketch"};
    vb::ControlArray<vb::Label> lblBuffer{this, "lblBuffer"};
    vb::ControlArray<vb::Label> lblBufferStat{this, "lblBufferStat"};
    vb::TextBox txtInfo{this, "txtInfo"};
    vb::CommandButton cmdInfo{this, "cmdInfo"};
    vb::CommandButton cmdTalk{this, "cmdTalk"};
    vb::Label lblCall{this, "lblCall"};

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Activate() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void Form_Unload(vb::Integer& Cancel) override;
    void tabStatTab_Click(vb::Integer PreviousTab);
    void picTabPicture_Paint(vb::Integer Index);
    void lblCall_Change();
    void cmdInfo_Click();
    void cmdTalk_Click();
    void imgCSketch_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void lblBuffer_Click(vb::Integer Index);
    void lblBuffer_DragOver(vb::Integer Index, vb::Control& Source, vb::Single X, vb::Single Y, vb::Integer State);
    void lblBuffer_DragDrop(vb::Integer Index, vb::Control& Source, vb::Single X, vb::Single Y);
    // Redraws quick slot 0 to 9 of the acting character (the body of kelcharShowBuffer).
    void modShowBuffer(vb::Integer index);
    void lblStat_MouseMove(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);

    // Shows the request on its page (the body of kelcharSetInfo).
    void modSetInfo(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);

private:
    void hideInfoControls();
    bool mbCallBusy = false;
    bool mbPaintBusy = false;
    vb::Single msngLastX = -1;
    vb::Single msngLastY = -1;
};

extern vb::DefaultForm<frmCharStat1Form> frmCharStat1;

// The request text of an information kind and its five arguments: "k|a|b|c|d|e".
std::string kelInfoRequest(vb::Integer kind, vb::Integer a, vb::Integer b, vb::Integer c, vb::Integer d, vb::Integer e);

}  // namespace keldar
