#pragma once
// The character creation window: name, race, sex, alignment, the statistic points shared out by
// clicking the six panels, a portrait, the guilds the character could join, and the save with its
// checks and the password questions. While it is open gudtCharacters holds one element, the
// record under construction.
#include "platform/forms/forms.h"

namespace keldar {

class frmCreateCharForm : public vb::Form {
public:
    frmCreateCharForm();

    vb::ControlArray<vb::Label> lblHeading{this, "lblHeading"};
    vb::TextBox txtName{this, "txtName"};
    vb::ComboBox cmbRace{this, "cmbRace"};
    vb::ComboBox cmbSex{this, "cmbSex"};
    vb::ComboBox cmbAlignment{this, "cmbAlignment"};
    vb::PictureBox picStats{this, "picStats"};
    vb::ControlArray<vb::Label> lblStatName{this, "lblStatName"};
    vb::ControlArray<vb::Label> lblStatInfo{this, "lblStatInfo"};
    vb::ControlArray<vb::Label> pnlPanel{this, "pnlPanel"};
    vb::Label lblPoints{this, "lblPoints"};
    vb::Image imgSketch{this, "imgSketch"};
    vb::HScrollBar vsbSketch{this, "vsbSketch"};
    vb::PictureBox picGuilds{this, "picGuilds"};
    vb::ControlArray<vb::Label> lblGuild{this, "lblGuild"};
    vb::ControlArray<vb::CommandButton> cmdHelp{this, "cmdHelp"};
    vb::CommandButton cmdTutorial{this, "cmdTutorial"};
    vb::CommandButton cmdSave{this, "cmdSave"};
    vb::CommandButton cmdExit{this, "cmdExit"};

    void Form_Load() override;
    void Form_Paint() override;
    void cmbRace_Click();
    void cmbSex_Click();
    void cmbAlignment_Click();
    void pnlPanel_MouseDown(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void vsbSketch_Change();
    void txtName_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift);
    void txtName_KeyPress(vb::Integer& KeyAscii);
    void cmdSave_Click();
    void cmdExit_Click();
    void cmdHelp_Click(vb::Integer Index);
    void cmdTutorial_Click();

    // The chosen race's bounds of each statistic.
    vb::FixedArray<vb::Integer, 0, 5> miStatMin;
    vb::FixedArray<vb::Integer, 0, 5> miStatMax;

private:
    void modResetForm();
    void modUpdateGuilds();
    void modInitNewCharacter(const std::string& name);
    void modInitWindowLayout();
};

extern vb::DefaultForm<frmCreateCharForm> frmCreateChar;

}  // namespace keldar
