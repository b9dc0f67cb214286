#pragma once
// The objects window: what the acting character owns. Its Items page shows the 40 carried slots as
// freely placed pictures with labels on a scrolling tiled frame; each slot keeps its own place, so
// a layout made by dragging or by an arrangement survives switching characters.
#include <string>
#include <vector>

#include "platform/forms/forms.h"

namespace keldar {

class frmCharStat3Form : public vb::Form {
public:
    frmCharStat3Form();

    vb::SSTab tabItemTab{this, "tabItemTab"};
    vb::PictureBox picItems{this, "picItems"};
    vb::PictureBox picItemFrame{this, "picItemFrame"};
    vb::ControlArray<vb::Image> imgItem{this, "imgItem"};
    vb::ControlArray<vb::Label> lblItem{this, "lblItem"};
    vb::VScrollBar vsbItems{this, "vsbItems"};
    vb::ComboBox cmbClass{this, "cmbClass"};
    vb::PictureBox picSpells{this, "picSpells"};
    vb::VScrollBar vsbSpells{this, "vsbSpells"};
    vb::TextBox txtSpell{this, "txtSpell"};
    vb::CommandButton cmdCast{this, "cmdCast"};
    vb::CommandButton cmdInfo{this, "cmdInfo"};
    vb::ControlArray<vb::Label> lblLabel{this, "lblLabel"};
    vb::ControlArray<vb::Label> lblName{this, "lblName"};
    vb::ControlArray<vb::Label> lblLevel{this, "lblLevel"};
    vb::ControlArray<vb::Label> lblPoints{this, "lblPoints"};
    vb::ControlArray<vb::Label> lblGuild{this, "lblGuild"};
    vb::Label lblCarryInfo{this, "lblCarryInfo"};
    vb::PictureBox picPicture{this, "picPicture"};
    vb::ControlArray<vb::CommandButton> cmdCompanion{this, "cmdCompanion"};
    vb::ControlArray<vb::Image> imgCompanion{this, "imgCompanion"};
    vb::ControlArray<vb::Label> lblCompName{this, "lblCompName"};
    vb::ControlArray<vb::Label> lblCompHits{this, "lblCompHits"};
    vb::PictureBox picClasses{this, "picClasses"};
    vb::PictureBox picClassesFrame{this, "picClassesFrame"};
    vb::ControlArray<vb::Label> lblClassName{this, "lblClassName"};
    vb::ControlArray<vb::Image> imgClassItem{this, "imgClassItem"};
    vb::ControlArray<vb::Label> lblClassItem{this, "lblClassItem"};
    vb::VScrollBar vsbClasses{this, "vsbClasses"};
    vb::Label lblSelect{this, "lblSelect"};

    // "SPELL" opens the Spells page with the whole spell name selected in the focused spell box.
    void UpdateCharData(const std::string& request = "");
    // Redraws slots 0 to 39 of the acting character, when the form is this window.
    void ShowAllItems(vb::Form& form);
    // The caption tells how many carried slots are free.
    void ShowFreeSlots();
    // Puts the label of the picture's slot centred under it and shows it.
    void UpdateItemLocation(vb::Control& picture);
    // Lays the items of this window or of the bank window out in rows: method 0 all, 1 equipped
    // first, 2 unequipped first, 3 unidentified first.
    void ArrangeItems(vb::Integer method, vb::Form& form);
    // Draws one carried slot of the shown character.
    void modShowItem(vb::Integer character, vb::Integer slot);
    // Moves banked slot source.Index() of the acting character into its first free carried slot,
    // placed at (x, y) of the frame.
    void GrabItemFromBank(vb::Control& source, vb::Single x, vb::Single y);
    // The next item picked on the Items page goes to a spell: type 1 identify, 2 uncurse.
    void modEnableSelection(vb::Integer selectionType, vb::Integer selectLevel);
    void modDisableSelection();
    // The Item Classes page: the acting character's items under their class headings, rebuilt only
    // while the page shows; GetItemFromClass is the carried slot of an entry (0 for none).
    void UpdateClassInfo(vb::Integer character);
    void UpdateItemClasses();
    vb::Integer GetItemFromClass(vb::Integer index) const;

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Activate() override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void Form_Unload(vb::Integer& Cancel) override;
    void tabItemTab_Click(vb::Integer PreviousTab);
    void picPicture_Paint();
    void vsbItems_Change();
    void lblItem_Click(vb::Integer Index);
    void lblItem_DblClick(vb::Integer Index);
    void imgItem_MouseDown(vb::Integer Index, vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picItemFrame_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picItemFrame_MouseMove(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picItemFrame_DragDrop(vb::Control& Source, vb::Single X, vb::Single Y);
    void picItemFrame_DragOver(vb::Control& Source, vb::Single X, vb::Single Y, vb::Integer State);

    void lblClassItem_DblClick(vb::Integer Index);
    void lblClassItem_MouseDown(vb::Integer Index, vb::Integer Button, vb::Integer Shift);
    void vsbClasses_Change();

    // The Spells page: the acting character's spells of the chosen class, in table order.
    struct SpellListEntry {
        vb::Integer Spell = -1;  // -1 only in the single entry of an empty list
        vb::Integer Guild = 0;
        vb::Integer Level = 0;
        vb::Integer Cost = 0;
    };
    void FillSpellClasses();
    void cmbClass_Click();
    void vsbSpells_Change();
    void modSelectSpellRow(vb::Integer row);
    void txtSpell_KeyPress(vb::Integer& KeyAscii);
    void cmdCast_Click();
    void cmdInfo_Click();
    std::vector<SpellListEntry> mudtSpellList{SpellListEntry{}};
    vb::Integer miSpellEntry = -1;

    // The Companions page: slot i (0 to 3) of the shown character as picture, name and hits.
    void modShowCompanions(vb::Integer character);
    void modShowCharry();
    void lblCompName_Click(vb::Integer Index);
    void imgCompanion_DragDrop(vb::Integer Index, vb::Control& Source);
    void imgCompanion_MouseMove(vb::Integer Index, vb::Integer Button);
    void imgCompanion_MouseDown(vb::Integer Index, vb::Integer Button);
    void imgCompanion_DblClick(vb::Integer Index);
    void cmdCompanion_Click(vb::Integer Index);

    vb::Integer miSelectedItem = -1;
    vb::Integer miSelectionType = 0;
    vb::Integer miSelectLevel = 0;

private:
    void modFollowActingChar();
    void modItemMouseMove(vb::Control& item, vb::Integer button, vb::Single x, vb::Single y);
    void modDrop(vb::Control& source, vb::Single x, vb::Single y);
    void modCancelSelection();
    void modClassMouseMove(vb::Control& entry, vb::Integer button, vb::Single x, vb::Single y);
    void showClassBorders(vb::Integer n, bool equipped);
    void modShowSpells();
    void modPaintSpellRow(vb::Integer row, vb::Long colour);
    void modConnectSpellPage();
    void modConnectCompanionsPage();
    std::vector<vb::Integer> miClassSlots{0};
    vb::Single msngLastKeyTime = 0;
    vb::Single msngLastX = -1;
    vb::Single msngLastY = -1;
};

extern vb::DefaultForm<frmCharStat3Form> frmCharStat3;

// The picture number each item control last loaded, minus 1 (shared by all characters).
extern vb::FixedArray<vb::Integer, 0, 39> giItemPicCache;
// The monster picture number each companion picture last loaded (shared by all characters).
extern vb::FixedArray<vb::Integer, 0, 3> giCompPicShown;

}  // namespace keldar
