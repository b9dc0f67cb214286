#pragma once
// The party window: one row per member in party order (row 0 the leader) with name, hits, spell
// points, conditions and queued action; clicks choose the acting member, drags between rows
// exchange members, and items, banked items and gold dropped on a row are given to that member.
#include "platform/forms/forms.h"

namespace keldar {

class frmPartyForm : public vb::Form {
public:
    frmPartyForm();

    vb::PictureBox picFrame{this, "picFrame"};
    vb::ControlArray<vb::Label> lblName{this, "lblName"};
    vb::ControlArray<vb::Label> lblHits{this, "lblHits"};
    vb::ControlArray<vb::Label> lblSpells{this, "lblSpells"};
    vb::ControlArray<vb::Label> lblStatus{this, "lblStatus"};
    vb::ControlArray<vb::Label> lblOption{this, "lblOption"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::Label lblExperience{this, "lblExperience"};
    vb::Label lblGold{this, "lblGold"};

    // Rows that exist (0 to miRowCount - 1); rows past the last member are hidden.
    vb::Integer miRowCount = 1;
    vb::Single msngLastX = -1;
    vb::Single msngLastY = -1;

    // The party list brought up to date (kelmulUpdateCharacterList); a row for each member.
    void modUpdateCharacterList();
    void modShowRows();
    // Refreshes every row's texts, colours and visibility.
    void modUpdateStats();
    // Every row's name and hits black, then the row of the slot dark green (its name bold).
    void modHighlightRow(vb::Integer slot);

    void Form_Load() override;
    void Form_Paint() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void Form_Unload(vb::Integer& Cancel) override;

    void lblName_Click(vb::Integer Index);
    void lblName_DblClick(vb::Integer Index);
    void lblName_MouseDown(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void lblName_MouseMove(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void lblName_DragDrop(vb::Integer Index, vb::Control& Source, vb::Single X, vb::Single Y);
    void lblName_DragOver(vb::Integer Index, vb::Control& Source, vb::Single X, vb::Single Y, vb::Integer State);

private:
    void exchange(vb::Integer s, vb::Integer r);
};

extern vb::DefaultForm<frmPartyForm> frmParty;

}  // namespace keldar
