#pragma once
// The dungeon window: the first-person view, the monster area, the combat list, the square text,
// the location caption, the action and quick buttons and the three timers. Every key and button
// becomes a key for the general key handler.
#include <string>

#include "platform/forms/forms.h"

namespace keldar {

class frmDungeonMainForm : public vb::Form {
public:
    frmDungeonMainForm();

    vb::PictureBox picMonsters{this, "picMonsters"};
    vb::ControlArray<vb::Label> lblMonster{this, "lblMonster"};
    vb::Shape shpMazeBox{this, "shpMazeBox"};
    vb::PictureBox picMaze2{this, "picMaze2"};
    vb::Label lblDead{this, "lblDead"};
    vb::Label lblCombat{this, "lblCombat"};
    vb::ListBox lstCombat{this, "lstCombat"};
    vb::Image imgMood{this, "imgMood"};
    vb::Image imgChest{this, "imgChest"};
    vb::ControlArray<vb::CommandButton> cmdAction{this, "cmdAction"};
    vb::ControlArray<vb::CommandButton> cmdBuffer{this, "cmdBuffer"};
    vb::PictureBox picTrap{this, "picTrap"};
    vb::Label lblTrap{this, "lblTrap"};
    vb::TextBox txtSquareInfo{this, "txtSquareInfo"};
    vb::Label lblRoom{this, "lblRoom"};
    vb::CommandButton cmdWait{this, "cmdWait"};
    vb::TimerControl timCombat{this, "timCombat"};
    vb::TimerControl timAilment{this, "timAilment"};
    vb::TimerControl timSounds{this, "timSounds"};

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(vb::Integer& Cancel) override;
    void Form_KeyDown(vb::Integer& KeyCode, vb::Integer& Shift) override;
    void cmdAction_Click(vb::Integer Index);
    void cmdBuffer_Click(vb::Integer Index);
    void imgChest_DblClick();
    void lblMonster_Click(vb::Integer Index);
    void lblRoom_Click();
    // Waits for rescue in the maze, or visits the morgue in the city.
    void cmdWait_Click();
    void picMaze2_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picMaze2_MouseMove(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picMaze2_Paint();
    void picMonsters_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void picMonsters_Paint();
    void lstCombat_MouseDown(vb::Integer Button, vb::Integer Shift, vb::Single X, vb::Single Y);
    void timCombat_Timer();
    void timSounds_Timer();
    void timAilment_Timer();

    // Adds a line of the combat list: type 1 (another member) and type 2 (a companion) only while
    // the combat-list menu's matching item is checked.
    void AddCombatMessage(const std::string& psMessage, vb::Integer piMessageType);

    // The view cursor last shown (0 until the mouse first moved over the view, then 10001 left,
    // 10002 forward, 10003 right, 10004 back).
    vb::Integer mazeCursor() const { return miMazeCursor; }

private:
    void focusView();
    void sendKey(vb::Integer keyCode, vb::Integer shift);
    void handOverControls();

    vb::Integer miMazeCursor = 0;
    bool mbNoCursor = false;
    bool mbCombatBusy = false;
    bool mbAilmentBusy = false;
    bool mbLoading = false;
};

extern vb::DefaultForm<frmDungeonMainForm> frmDungeonMain;

// The view cursor for a pointer at (x, y) pixels of a view w x h pixels.
vb::Integer kelMazeCursorAt(vb::Single x, vb::Single y, vb::Single w, vb::Single h);
// Most lines the combat list keeps.
inline constexpr vb::Integer kMaxCombatLines = 250;

}  // namespace keldar
