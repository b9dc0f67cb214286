/*
 * Builds a stand-alone form with the monster area's controls and lets tests drive the game's
 * drawing code against it. SetUp resets the game globals, shows the form, and then hands the code
 * under test pointers to its controls and callbacks that write back into it. Tests call the
 * drawing functions and read results from the controls, from combatLines, or from pixels through
 * drawnAt. TearDown withdraws the pointers and callbacks before the form is unloaded.
 */
#pragma once
// The dungeon window's monster area on a window of its own (the dungeon window's default width, so
// pictures keep their size), with pictures from the built graphic server and the room of the
// monsters' fixture.
#include <QImage>

#include "combat/combat_actions.h"
#include "combat/combat_state.h"
#include "dungeon/windows/dungeon_window_calls.h"
#include "monsters/windows/monster_display.h"
#include "platform/forms/forms.h"
#include "platform/forms/testing.h"
#include "platform/win32/gdi.h"
#include "shell/drawing_surfaces.h"
#include "startup/vocabulary.h"
#include "tests/monsters/room_fixture.h"
#include "tests/support/game_folder.h"
#include "tools/viewsheet/view_rig.h"

namespace keldar::test {

inline vb::ControlDesign monsterLabel(vb::Integer i, vb::Single left) {
    return vb::label("lblMonster", left, 2280, 2250, 255, "1. 2 Zombies")
        .index(i)
        .in("picMonsters")
        .back(vb::RGB(0xC0, 0xC0, 0xC0))
        .centred()
        .hidden();
}

// The places of the dungeon window's design.
inline const vb::Long kAreaBack = vb::RGB(0x80, 0x80, 0x80);
// The control names must match the strings the form class binds below. The two picture boxes that
// are drawn on keep their drawing, which lets tests read pixels back through persistentImage.
inline const vb::FormDesign kAreaDesign =
    vb::childForm("frmMonsterArea", "Monsters", 9120, 6255)
        .back(vb::RGB(0xC0, 0xC0, 0xC0))
        .controls({
            vb::pictureBox("picMonsters", 60, 45, 9000, 2610)
                .pixels()
                .keepsDrawing()
                .noBorder()
                .back(kAreaBack)
                .withFont("MS Sans Serif", 8.25, true),
            monsterLabel(0, 15),
            monsterLabel(1, 2250),
            monsterLabel(2, 4455),
            monsterLabel(3, 6690),
            vb::pictureBox("picMaze2", 90, 2730, 3015, 3015).pixels().keepsDrawing(),
            vb::label("lblCombat", 4350, 2685, 4695, 240).fore(vb::RGB(0xFF, 0xFF, 0)).transparent(),
            vb::image("imgMood", 3210, 2940, 1050, 1050).stretched().border().hidden(),
            vb::image("imgChest", 3210, 4020, 1050, 1050).stretched().border().hidden(),
            vb::pictureBox("picTrap", 4335, 4785, 4710, 285)
                .back(vb::RGB(0xFF, 0xFF, 0xE0))
                .hidden()
                .withFont("MS Sans Serif", 8.25, true),
            vb::label("lblTrap", 15, 0, 4635, 210)
                .in("picTrap")
                .fore(vb::RGB(0, 0, 0x80))
                .back(vb::RGB(0xFF, 0xFF, 0xE0))
                .bold()
                .hidden(),
            vb::timer("timCombat", 1000, false),
        });

class frmMonsterAreaForm : public vb::Form {
public:
    frmMonsterAreaForm() : vb::Form(kAreaDesign) {}
    vb::PictureBox picMaze2{this, "picMaze2"};
    vb::PictureBox picMonsters{this, "picMonsters"};
    vb::ControlArray<vb::Label> lblMonster{this, "lblMonster"};
    vb::Label lblCombat{this, "lblCombat"};
    vb::Image imgMood{this, "imgMood"};
    vb::Image imgChest{this, "imgChest"};
    vb::PictureBox picTrap{this, "picTrap"};
    vb::Label lblTrap{this, "lblTrap"};
    vb::TimerControl timCombat{this, "timCombat"};
};
inline vb::DefaultForm<frmMonsterAreaForm> frmMonsterArea;

class AreaTest : public RoomTestOn<GameFolderTest> {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        std::string problem;
        ASSERT_TRUE(viewrig::makeSurfaces(builtGameFolder(), &problem)) << problem;
        // The trap names live in a global that outlasts a test, so initialisation runs only while
        // fewer than 18 names (0 to 17) are present.
        if (gsTraps.UBound() < 17) kelInitialize();
        giChestCountdown.ReDim(0, 4);
        // -1 means that no countdown is waiting, for each of five possible members.
        for (long i = 0; i <= 4; ++i) giChestCountdown(i) = -1;
        gudtCombatActions = {};
        gudtRoomHeader = RoomHeader{};
        gbLoadingFight = false;
        gbOpeningChest = false;
        // Pictures of the shipped art.
        gudtMonsters(1).Picture = 23;  // a zombie
        gudtMonsters(2).Picture = 19;  // an orc warrior
        gudtMonsters(3).Picture = 1;   // a rat
        frmMonsterAreaForm& f = *frmMonsterArea;
        f.Show();
        MonsterAreaControls c;
        // The controls are passed as bare pointers into the form, so they hold only as long as the
        // form stays loaded.
        c.window = &f;
        c.picMonsters = &f.picMonsters;
        for (int i = 0; i < 4; ++i)
            c.lblMonster[static_cast<std::size_t>(i)] = &f.lblMonster(static_cast<vb::Integer>(i));
        c.imgMood = &f.imgMood;
        c.imgChest = &f.imgChest;
        c.picTrap = &f.picTrap;
        c.lblTrap = &f.lblTrap;
        c.picMaze2 = &f.picMaze2;
        monSetMonsterArea(c);
        DungeonWindowCalls calls;
        // These callbacks capture the form by reference and the last one captures the fixture, so
        // they must be replaced before either goes away.
        calls.setCombatLabel = [&f](const std::string& t) { f.lblCombat.setCaption(t); };
        calls.enableCombatTimer = [&f](bool on) { f.timCombat.setEnabled(on); };
        calls.combatTimerEnabled = [&f] { return f.timCombat.Enabled(); };
        // Lines of type 0 are kept as they are. Others get their type in front, so a line of type
        // 3 is recorded as "(3) text" and a test can tell the two apart.
        calls.addCombatMessage = [this](const std::string& t, vb::Integer type) {
            combatLines.push_back(type == 0 ? t : "(" + std::to_string(type) + ") " + t);
        };
        kelmazSetDungeonWindowCalls(calls);
    }
    void TearDown() override {
        // The order matters: the game code lets go of the controls and callbacks first, then the
        // forms are unloaded and pending work is flushed, and the room fixture goes last.
        monSetMonsterArea({});
        kelmazSetDungeonWindowCalls({});
        vb::unloadAllForms();
        vb::testing::flush();
        RoomTest::TearDown();
    }
    std::vector<std::string> combatLines;
    frmMonsterAreaForm& area() { return *frmMonsterArea; }
    vb::Label& label(int i) { return area().lblMonster(static_cast<vb::Integer>(i)); }
    // The picture of monster record m as the area shows it, one box wide.
    static double box() { return giMonsterPicSize * (frmMonsterArea->ScaleWidth() / 9240.0); }
    // Whether the monster area holds anything but its back colour in the box at x.
    bool drawnAt(double left) {
        const QImage& img = area().picMonsters.persistentImage();
        // The scan stays 4 pixels inside the box, so that a neighbour's edge does not count, and
        // is clipped to the image, because a box may begin left of it or end beyond it. It samples
        // every third pixel, which is enough to find a picture but could miss a single dot.
        const int x0 = std::max(static_cast<int>(left) + 4, 0);
        const int x1 = std::min(static_cast<int>(left + box()) - 4, img.width());
        const int y1 = std::min(static_cast<int>(box()) - 4, img.height());
        for (int y = 4; y < y1; y += 3)
            for (int x = x0; x < x1; x += 3)
                if (img.pixel(x, y) != vb::toQColor(kAreaBack).rgb()) return true;
        return false;
    }
    // Saves a picture of the form only when KELDAR_SHOTS names a folder; otherwise it does
    // nothing. The result of the save is not checked, so it cannot fail a test.
    void shot(const char* name) {
        if (const char* dir = std::getenv("KELDAR_SHOTS"))
            vb::testing::grab(area()).save(QString(dir) + "/" + name + ".png");
    }
};

}  // namespace keldar::test
